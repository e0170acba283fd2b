// Where the player stands on the map: the saved level's pin is lit, won levels carry a
// stamp, and the main button names the level it opens.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "player/PlayerPrefsManager.h"
#include "support/ChatTestSupport.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// Looks the map picture up afresh on each call, so the result belongs to the game running at that
// moment and no node is kept from an earlier harness. Null when the map view or its picture is not
// there; callers check for that.
Node* Pins() {
  BaseView* map = ViewManager::GetView(ViewType::MainView);
  return map ? map->GetNode()->Find("Map/MapImage") : nullptr;
}

// The places whose pin shows the given mark ("Current" or "Done").
std::vector<std::string> PinsShowing(const char* mark) {
  // The places come out in the pins' child order, so an expected list has to keep that order too:
  // fruits before overtime. Without a map the list is empty, the same as with no marks, which is
  // why the tests assert ToMap() before they read it.
  std::vector<std::string> out;
  Node* pins = Pins();
  if (!pins) return out;
  for (int i = 0; i < pins->ChildCount(); ++i) {
    Node* pin = pins->GetChild(i);
    // rfind from position 0 can match at the very start alone, which makes it a prefix test. The
    // substr(4) below then drops those four characters: "Pin_fruits" gives "fruits".
    if (pin->Name().rfind("Pin_", 0) != 0) continue;
    Node* m = pin->Find(mark);
    if (m && m->ActiveInHierarchy()) out.push_back(pin->Name().substr(4));
  }
  return out;
}

std::string ButtonText(const char* line) {
  BaseView* map = ViewManager::GetView(ViewType::MainView);
  Node* n = map ? map->GetNode()->Find(std::string("BottomBar/BlockBtn/") + line) : nullptr;
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text() : "<none>";
}

// The temporary stream closes at the end of the statement, so the record is complete on disk
// before the caller starts a game on the folder.
void WriteRecord(const std::string& dataDir, const std::string& json) {
  std::ofstream(dataDir + "/userDataKey") << json;
}

using Places = std::vector<std::string>;

TEST(MapStateTest, TheSavedLevelsPinIsLitAndTheButtonNamesIt) {
  struct Case {
    const char* record;  ///< nullptr: a new player
    Places lit;
    const char* title;
  } cases[] = {
      {nullptr, {"fruits"}, "水果摊"},
      {R"({"curLevelIndex":1,"IsNewPlayer":false})", {"fruits"}, "水果摊"},
      {R"({"curLevelIndex":2,"IsNewPlayer":false})", {"peeping"}, "偷看屏幕"},
      {R"({"curLevelIndex":3,"IsNewPlayer":false})", {"overtime"}, "拒绝加班"},
      {R"({"curLevelIndex":4,"IsNewPlayer":false})", {"carriage"}, "地铁车厢"},
      {R"({"curLevelIndex":5,"IsNewPlayer":false})", {"clues"}, "会议室找茬"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record ? c.record : "a new player");
    // Each case has its own folder and its own game, so no record carries over. The folder is
    // declared before the harness and is therefore destroyed after it.
    test::TempDir data;
    if (c.record) WriteRecord(data.Path(), c.record);
    test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
    ASSERT_TRUE(g.ToMap());
    EXPECT_EQ(PinsShowing("Current"), c.lit);
    EXPECT_EQ(ButtonText("Label"), "继续闯关");
    EXPECT_EQ(ButtonText("Level"), c.title);
    EXPECT_EQ(PinsShowing("Done"), Places{}) << "nothing won in these records";
  }
}

TEST(MapStateTest, TheMarksFollowTheRecordWhileTheMapIsUp) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  // The live record is changed directly, with the map neither closed nor reopened; one frame has
  // to be enough for the marks to follow.
  PlayerPrefsManager::userData().curLevelIndex = 4;
  g.Frames(1);
  EXPECT_EQ(PinsShowing("Current"), Places{"carriage"});
  EXPECT_EQ(ButtonText("Level"), "地铁车厢");
  // The group chat is won without moving the level on in this frame: a stamp alone.
  PlayerPrefsManager::FinishLevel("groupchat");
  g.Frames(1);
  EXPECT_EQ(PinsShowing("Done"), Places{"groupchat"});
  // An index no level has lights nothing and names nothing; the button still reads.
  PlayerPrefsManager::userData().curLevelIndex = 7;
  g.Frames(1);
  EXPECT_EQ(PinsShowing("Current"), Places{});
  EXPECT_EQ(ButtonText("Level"), "");
  EXPECT_EQ(ButtonText("Label"), "继续闯关");
}

TEST(MapStateTest, AWonLevelIsStampedAndTheNextOneLitAfterTheWinAndARestart) {
  test::TempDir data;
  // Index 3 lies past both fruits and peeping, yet fruits alone is in finishedLevels. The stamp
  // expected on fruits alone shows that stamps come from that list and not from the index.
  WriteRecord(data.Path(), R"({"curLevelIndex":3,"IsNewPlayer":false,"finishedLevels":["fruits"]})");
  {
    // The inner scope ends this game before the second one starts on the same folder; what the
    // second shows can then come from the saved record alone.
    test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
    ASSERT_TRUE(g.ToMap());
    EXPECT_EQ(PinsShowing("Done"), Places{"fruits"}) << "as saved";
    EXPECT_EQ(PinsShowing("Current"), Places{"overtime"});
    // Turning the boss down all the way, as a player does.
    test::ChatPlayer chat{g, ViewType::Level05View};
    ASSERT_TRUE(chat.OpenFromMap("Pin_overtime"));
    // Four refusals win the level, and the last of them needs a sticker sent first.
    for (int turn = 0; turn < 4; ++turn) {
      if (turn == 3) {
        ASSERT_TRUE(chat.Sticker("Sticker0", false));
      }
      ASSERT_TRUE(chat.Reply("ReplyA", false));
    }
    ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::GameSuccessView); }, 12));
    g.Wait(0.5);
    ASSERT_TRUE(g.Tap("BackBtn"));
    ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::MainView); }, 2));
    g.Wait(0.3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PinsShowing("Done"), (Places{"fruits", "overtime"}));
    EXPECT_EQ(PinsShowing("Current"), Places{"carriage"});
    EXPECT_EQ(ButtonText("Level"), "地铁车厢");
  }
  test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
  ASSERT_TRUE(g.ToMap());
  EXPECT_EQ(PinsShowing("Done"), (Places{"fruits", "overtime"})) << "the stamps were saved";
  EXPECT_EQ(PinsShowing("Current"), Places{"carriage"});
}

TEST(MapStateTest, ALostLevelIsNotStamped) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  // A new player's index lights fruits. Moving it to 3 makes the lost level the current one, so
  // the check at the end is about the level that was played.
  PlayerPrefsManager::userData().curLevelIndex = 3;
  test::ChatPlayer chat{g, ViewType::Level05View};
  ASSERT_TRUE(chat.OpenFromMap("Pin_overtime"));
  ASSERT_TRUE(chat.Reply("ReplyB", false));  // giving in at once
  ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::GameFailView); }, 12));
  g.Wait(0.5);
  ASSERT_TRUE(g.Tap("BackBtn"));
  ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::MainView); }, 2));
  g.Wait(0.3);
  EXPECT_EQ(PinsShowing("Done"), Places{});
  EXPECT_EQ(PinsShowing("Current"), Places{"overtime"}) << "still the level to play";
}

}  // namespace
}  // namespace vz
