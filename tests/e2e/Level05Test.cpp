// The overtime level, played through the real game from the map's pin.

#include <gtest/gtest.h>

#include "core/EnumHelper.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/overtime/Level05View.h"
#include "player/PlayerPrefsManager.h"
#include "support/ChatTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

using test::ChatPlayer;
using test::EndTipsRemark;
using test::SoundCount;

// Plays conversations that run for up to four reply turns, with a sticker between the third and
// the fourth, and checks the captions, messages, timing, sounds, result screen and saved level. It
// differs from a chat that opens with a message: here a lock screen comes first, and either a tap
// on it or the closing of the start tips begins the conversation. The view's index and
// isStartClosed tell the tests how far it has come, and ChatPlayer's log gives the order and times
// of the messages. The remaining tests cover the sticker's reaction, leaving, retrying and a fast
// pace.
constexpr double kFrame = 1.0 / 60;
constexpr float kInterval = 1.2f;
const char* const kWin = "不给钱还想让我加班";
const char* const kLose = "说好要拒绝加班的呢";

// The captions of turns 1 to 4.
const std::pair<const char*, const char*> kCaptions[] = {{"没空！", "好啊，我正好没什么事"},
                                                         {"有加班费吗？", "好的，放心吧"},
                                                         {"加班费和午餐不冲突啊！", "谢谢老板"},
                                                         {"周一", "10点前到"}};

// The number of replies tells where the path ends: four play every turn, fewer stop at the turn
// where the player gives in.
struct Path {
  const char* name;
  std::vector<std::string> replies;  // the reply turns; the sticker comes after the third
  const char* sticker;
  std::vector<int> messages;
  bool win;
};

// ReplyB ends the conversation at whichever turn it is given. Four ReplyA win with either sticker,
// which changes message 11 to 12 and nothing else in the row.
const Path kPaths[] = {
    {"refusing all the way, sticker 0",
     {"ReplyA", "ReplyA", "ReplyA", "ReplyA"},
     "Sticker0",
     {0, 1, 3, 4, 6, 7, 9, 10, 11, 13, 14},
     true},
    {"refusing all the way, sticker 1",
     {"ReplyA", "ReplyA", "ReplyA", "ReplyA"},
     "Sticker1",
     {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 14},
     true},
    {"giving in at turn 1", {"ReplyB"}, "", {0, 2}, false},
    {"giving in at turn 2", {"ReplyA", "ReplyB"}, "", {0, 1, 3, 5}, false},
    {"giving in at turn 3", {"ReplyA", "ReplyA", "ReplyB"}, "", {0, 1, 3, 4, 6, 8}, false},
    {"giving in at turn 4",
     {"ReplyA", "ReplyA", "ReplyA", "ReplyB"},
     "Sticker1",
     {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15},
     false},
};

// That leaves 0, 3, 6, 9, 10 and 13 as the chat's own. The last condition is open-ended, so a new
// message above 15 would count as the player's and be left out of the interval check.
bool PlayersOwn(int m) {
  return m == 1 || m == 2 || m == 4 || m == 5 || m == 7 || m == 8 || m == 11 || m == 12 || m >= 14;
}

// A null graphic or animation state also gives an empty string, so callers can compare the result
// without checking for null first.
std::string Playing(SkeletonGraphic* g) { return g && g->AnimationState() ? g->AnimationState()->ToString() : ""; }

class Level05Test : public ::testing::Test {
 protected:
  Level05Test() {
    EXPECT_TRUE(g_.ToMap());
    PlayerPrefsManager::userData().curLevelIndex = 3;
  }
  // The cast is unchecked; it holds because chat_ is built for ViewType::Level05View.
  Level05View* Level() const { return static_cast<Level05View*>(chat_.View()); }

  test::GameHarness g_;
  ChatPlayer chat_{g_, ViewType::Level05View};
};

TEST_F(Level05Test, EveryPathShowsItsMessagesAndEnding) {
  for (const Path& p : kPaths) {
    for (bool twice : {false, true}) {
      SCOPED_TRACE(std::string(p.name) + (twice ? ", every tap doubled" : ""));
      test::GameHarness g;
      ASSERT_TRUE(g.ToMap());
      PlayerPrefsManager::userData().curLevelIndex = 3;
      ChatPlayer chat{g, ViewType::Level05View};
      ASSERT_TRUE(chat.OpenFromMap("Pin_overtime"));
      auto* v = static_cast<Level05View*>(chat.View());
      for (size_t turn = 0; turn < p.replies.size(); ++turn) {
        // This is the fourth turn, counted from 0. A path that gave in earlier doesn't get here,
        // so its empty sticker name is not sent.
        if (turn == 3) {
          ASSERT_TRUE(chat.Sticker(p.sticker, twice));
        }
        // For the first turn this also sits out the start tips: about 3 s of tips and one interval
        // of 1.2 s, 4.2 s in all.
        ASSERT_TRUE(chat.WaitUntil([&] { return v->IsChooseOffered(); }, 10));
        // index counts the turns offered so far, so it is already 1 while the loop is at turn 0.
        EXPECT_EQ(v->index, static_cast<int>(turn) + 1);
        EXPECT_EQ(v->textA->text(), kCaptions[turn].first) << "turn " << turn + 1;
        EXPECT_EQ(v->textB->text(), kCaptions[turn].second) << "turn " << turn + 1;
        ASSERT_TRUE(chat.Reply(p.replies[turn], twice));
      }
      ASSERT_TRUE(chat.WaitUntil([] { return !EndTipsRemark().empty(); }, 10));
      double endAt = Time::time;
      EXPECT_EQ(chat.Order(), p.messages);
      EXPECT_EQ(EndTipsRemark(), p.win ? kWin : kLose);
      const auto& log = chat.Log();
      for (size_t i = 1; i < log.size(); ++i)
        if (!PlayersOwn(log[i].message)) {
          EXPECT_NEAR(log[i].time - log[i - 1].time, kInterval, 1.5 * kFrame) << "message " << log[i].message;
        }
      EXPECT_NEAR(endAt - log.back().time, kInterval, 1.5 * kFrame) << "the end tips, one interval after the last";
      EXPECT_EQ(SoundCount(p.win ? "Sound200411" : "Sound200412"), 1);
      EXPECT_EQ(SoundCount(p.win ? "Sound200412" : "Sound200411"), 0);
      if (twice) {
        // The condition adds 1 or 0: a full path expects 4 + 1 = 5 sounds, giving in at turn 2
        // expects 2.
        EXPECT_EQ(SoundCount("Sound200303"), static_cast<int>(p.replies.size()) + (*p.sticker && p.replies.size() == 4))
            << "one message per answer";
      }
      ASSERT_TRUE(
          chat.WaitUntil([&] { return g.IsOpen(p.win ? ViewType::GameSuccessView : ViewType::GameFailView); }, 6));
      chat.Wait(1);
      EXPECT_EQ(PlayerPrefsManager::GetLevel(), p.win ? 4 : 3) << "the saved level moves on after a win only";
      EXPECT_FALSE(g.IsOpen(ViewType::Level05View));
      if (!p.win) {
        EXPECT_EQ(chat.Visible(), p.messages) << "a lost conversation is left as it was";
      }
    }
  }
}

// Both stickers are tried in one game, so the second visit also shows that the reaction from the
// first has not stayed on.
TEST_F(Level05Test, OnlyStickerZeroPlaysTheReaction) {
  for (const char* sticker : {"Sticker0", "Sticker1"}) {
    SCOPED_TRACE(sticker);
    ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
    Level05View* v = Level();
    EXPECT_EQ(Playing(v->bikongSpine), "") << "still until a sticker is sent";
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(chat_.Reply("ReplyA"));
    }
    ASSERT_TRUE(chat_.Sticker(sticker));
    g_.Frames(1);
    bool zero = std::string(sticker) == "Sticker0";
    EXPECT_EQ(Playing(v->bikongSpine), zero ? "animation" : "");
    EXPECT_EQ(chat_.Visible().back(), zero ? 11 : 12);
    ASSERT_TRUE(chat_.WaitUntil([&] { return v->IsChooseOffered(); }, 5)) << "on to turn 4 either way";
    EXPECT_EQ(chat_.Visible().back(), 13);
    ASSERT_TRUE(g_.Tap("CloseBtn"));
    g_.Frames(2);
    EXPECT_EQ(Playing(v->bikongSpine), "") << "hidden: the reaction stops";
  }
}

// Two events can start the conversation, the tap and the closing of the tips, and in the first
// half both happen. The earlier one must start it and the later one must do nothing.
TEST_F(Level05Test, TheConversationStartsOnceWhetherThePanelOrTheTipsGoFirst) {
  // Tapping the notification while the tips are still up: the tap closes the tips (it lands
  // on their mask) and the conversation starts at once.
  ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
  Level05View* v = Level();
  chat_.Wait(1);
  EXPECT_TRUE(g_.IsOpen(ViewType::StartTipsView));
  EXPECT_TRUE(v->startTips->ActiveSelf());
  EXPECT_TRUE(chat_.Visible().empty());
  ASSERT_TRUE(g_.Tap("StartPanel"));
  // With the 1 s waited above this is at most about 1.6 s after opening, so the tips can't have
  // run out by themselves.
  ASSERT_TRUE(chat_.WaitUntil([&] { return v->isStartClosed; }, 0.6)) << "not at the tips' own 3 s";
  double startedAt = chat_.TimeOf(0);
  EXPECT_GT(startedAt, 0);
  EXPECT_FALSE(v->startTips->ActiveSelf());
  ASSERT_TRUE(chat_.WaitUntil([&] { return !g_.IsOpen(ViewType::StartTipsView); }, 5));
  // This is 2.5 s, long enough for a second start to show itself as another message 0 or as an
  // index of 2.
  chat_.Wait(2 * kInterval + 0.1);
  EXPECT_EQ(chat_.Order(), std::vector<int>{0});
  EXPECT_EQ(SoundCount("Sound200301"), 1) << "the boss's first message, once";
  EXPECT_EQ(v->index, 1) << "one turn offered, not two";

  // Waiting for the tips: they start it as they close.
  ASSERT_TRUE(g_.Tap("CloseBtn"));
  // v is still used after the close and this second opening, so the test counts on the view object
  // being kept.
  ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
  ASSERT_TRUE(chat_.WaitUntil([&] { return !g_.IsOpen(ViewType::StartTipsView); }, 5));
  g_.Frames(1);
  EXPECT_EQ(chat_.Visible(), std::vector<int>{0});
  EXPECT_FALSE(v->startTips->ActiveSelf());
  ASSERT_TRUE(chat_.WaitUntil([&] { return v->IsChooseOffered(); }, 2));
  EXPECT_NEAR(Time::time - chat_.TimeOf(0), kInterval, 1.5 * kFrame) << "the first turn, one interval later";
}

TEST_F(Level05Test, ClosingMidChainLeavesTheMapAloneAndTheNextVisitLooksLikeTheFirst) {
  ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
  Level05View* v = Level();
  // Read before the first answer, while the lock screen is still in its place, to compare with the
  // next visit.
  float restX = v->startTf->LocalPosition().x;
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  // Message 6 is due 1.2 s after the second reply, so at 0.3 s it is still pending when the chat
  // is closed.
  chat_.Wait(0.3);
  int sounds = static_cast<int>(SoundCount("Sound200301"));
  ASSERT_TRUE(g_.Tap("CloseBtn"));
  chat_.Wait(20);
  EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
  for (ViewType t : {ViewType::Level05View, ViewType::EndTipsView, ViewType::StartTipsView, ViewType::GameSuccessView,
                     ViewType::GameFailView})
    EXPECT_FALSE(g_.IsOpen(t)) << EnumHelper::ToName(t);
  EXPECT_EQ(SoundCount("Sound200301"), sounds) << "no message arrives after leaving";
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 3);

  ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
  EXPECT_FLOAT_EQ(v->startTf->LocalPosition().x, restX) << "the lock screen is back in its place";
  EXPECT_TRUE(v->startTips->ActiveSelf());
  EXPECT_TRUE(chat_.Visible().empty());
  EXPECT_EQ(v->index, 0);
  EXPECT_FALSE(v->isStartClosed);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(chat_.Reply("ReplyA"));
  }
  ASSERT_TRUE(chat_.Sticker("Sticker1"));
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  ASSERT_TRUE(chat_.WaitUntil([] { return !EndTipsRemark().empty(); }, 10));
  EXPECT_EQ(EndTipsRemark(), kWin);
}

TEST_F(Level05Test, RetryAfterALossReopensTheSameConversationFromItsStart) {
  // The saved level (1, the fruit stall) is not this one: the chat was opened from its pin.
  PlayerPrefsManager::userData().curLevelIndex = 1;
  ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
  ASSERT_TRUE(chat_.Reply("ReplyB"));
  ASSERT_TRUE(chat_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 10));
  g_.Wait(0.5);
  ASSERT_TRUE(g_.Tap("RetryBtn"));
  // Done before the view returns, so that the lost run's messages don't mix with the new ones.
  chat_.Forget();
  ASSERT_TRUE(chat_.WaitUntil([&] { return g_.IsOpen(ViewType::Level05View); }, 2));
  EXPECT_FALSE(g_.IsOpen(ViewType::Level03View));
  EXPECT_FALSE(g_.IsOpen(ViewType::GameFailView));
  Level05View* v = Level();
  EXPECT_TRUE(chat_.Visible().empty()) << "the lock screen again, no message yet";
  EXPECT_TRUE(v->startTips->ActiveSelf());
  EXPECT_EQ(v->index, 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(chat_.Reply("ReplyA"));
  }
  ASSERT_TRUE(chat_.Sticker("Sticker0"));
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  ASSERT_TRUE(chat_.WaitUntil([] { return !EndTipsRemark().empty(); }, 10));
  EXPECT_EQ(EndTipsRemark(), kWin);
}

TEST_F(Level05Test, AQuickNextTurnKeepsThePanelUpThoughItsSlideOutWasUnderWay) {
  ASSERT_TRUE(chat_.OpenFromMap("Pin_overtime"));
  Level05View* v = Level();
  // A template may set a brisk pace: the next turn then comes before the panel is down.
  v->interval = 0.2f;
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  ASSERT_TRUE(chat_.WaitUntil([&] { return v->index == 2; }, 2));
  // Lets the first slide-out run past its end: if that still hid the panel, the checks below would
  // find it inactive.
  chat_.Wait(1.5);
  EXPECT_TRUE(v->chooseObj->ActiveSelf()) << "the new turn's panel stays";
  EXPECT_NEAR(v->chooseObj->AnchoredPosition().y, 0, 0.5) << "up, at the bottom edge";
  EXPECT_FALSE(v->wordBg->ActiveSelf());
  // The panel must also take an answer, not just be on screen: ReplyA at turn 2 gives message 4.
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  EXPECT_EQ(chat_.Visible().back(), 4);
}

}  // namespace
}  // namespace vz
