// The group chat level, played through the real game from the map's pin.

#include <gtest/gtest.h>

#include <cmath>

#include "core/EnumHelper.h"
#include "engine/app/Application.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/ScrollRect.h"
#include "levels/groupchat/Level04View.h"
#include "player/PlayerPrefsManager.h"
#include "support/ChatTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

using test::ChatPlayer;
using test::EndTipsRemark;
using test::SoundCount;

// Plays whole conversations and checks what a player would see and hear: the messages in order,
// their spacing, the ending text, the sound, the result screen and the saved level. A table of
// branches holds the answers to give and the results to expect, and ChatPlayer taps the answers
// and logs each message with its time. A chat has to be opened from its pin before its view is
// read. Further tests cover the sliding panel, the scrolling, leaving midway and retrying after a
// loss.
constexpr double kFrame = 1.0 / 60;
// Seconds between two messages that the chat sends by itself.
constexpr float kInterval = 3;

// One conversation: the answers to tap and what must come of them. The sticker, if there is one,
// is sent after the last reply.
struct Branch {
  const char* name;
  std::vector<std::string> replies;
  const char* sticker;        // "" when none is offered
  std::vector<int> messages;  // every message shown, in order
  const char* ending;
  bool success;
};

// The sticker alone does not settle the ending: StickerCheer wins after two ReplyA but loses after
// ReplyA and ReplyB. The scrolling test picks row 5 by its index and expects its last message to
// be 17, so moving or changing that row means changing that test too.
const Branch kBranches[] = {
    {"thanks twice, nose-picking",
     {"ReplyA", "ReplyA"},
     "StickerNose",
     {0, 1, 2, 3, 6, 10, 12, 18, 22},
     "公司群里不能乱发表情啊",
     false},
    {"thanks twice, provoking",
     {"ReplyA", "ReplyA"},
     "StickerProvoke",
     {0, 1, 2, 3, 6, 10, 12, 19, 22},
     "公司群里不能乱发表情啊",
     false},
    {"thanks twice, cheering", {"ReplyA", "ReplyA"}, "StickerCheer", {0, 1, 2, 3, 6, 10, 12, 20}, "奖金就是香", true},
    {"thanks twice, working hard",
     {"ReplyA", "ReplyA"},
     "StickerWork",
     {0, 1, 2, 3, 6, 10, 12, 21},
     "奖金就是香",
     true},
    {"thanks, then talking back",
     {"ReplyA", "ReplyB"},
     "StickerCheer",
     {0, 1, 2, 3, 6, 9, 11, 20, 23},
     "为什么要作死",
     false},
    {"that's all?, then smoothing it over",
     {"ReplyB", "ReplyA"},
     "",
     {0, 1, 2, 4, 5, 7, 13, 14, 16, 17},
     "还好被我圆回来了",
     true},
    {"that's all?, then asking for more", {"ReplyB", "ReplyB"}, "", {0, 1, 2, 4, 5, 8, 15, 23}, "为什么要作死", false},
};

// Of these, 18 to 21 are stickers and the rest are replies. Their times depend on when the test
// taps, so the interval check skips them; a new player's message has to be added here.
bool PlayersOwn(int m) { return m == 3 || m == 4 || m == 7 || m == 8 || m == 9 || m == 10 || (m >= 18 && m <= 21); }

class Level04Test : public ::testing::Test {
 protected:
  // EXPECT, because gtest's fatal assertions can't be used in a constructor. With the saved level
  // at 2, a win shows as 3 and a loss as 2.
  Level04Test() {
    EXPECT_TRUE(g_.ToMap());
    PlayerPrefsManager::userData().curLevelIndex = 2;
  }
  Level04View* Level() const { return static_cast<Level04View*>(chat_.View()); }
  // Plays one branch; the end tips' opening time lands in `endAt`.
  void Play(const Branch& b, bool twice, double& endAt) {
    // ASSERT needs a void function, hence the time returned by reference. A failure leaves Play,
    // not the test that called it.
    ASSERT_TRUE(chat_.OpenFromMap("Pin_groupchat"));
    for (const std::string& r : b.replies) {
      ASSERT_TRUE(chat_.Reply(r, twice)) << r;
    }
    if (*b.sticker) {
      ASSERT_TRUE(chat_.Sticker(b.sticker, twice));
    }
    ASSERT_TRUE(chat_.WaitUntil([] { return !EndTipsRemark().empty(); }, 30));
    endAt = Time::time;
  }

  // Declared before chat_, which is built from it and so has to be destroyed first.
  test::GameHarness g_;
  ChatPlayer chat_{g_, ViewType::Level04View};
};

// Runs each branch with single and then with doubled taps. Both must give the same messages, as
// the second tap on an answer may not send it again.
TEST_F(Level04Test, EveryBranchShowsItsMessagesAndEnding) {
  for (const Branch& b : kBranches) {
    for (bool twice : {false, true}) {
      SCOPED_TRACE(std::string(b.name) + (twice ? ", every tap doubled" : ""));
      // A new game for each run, used in place of the fixture's g_ and chat_: the sound counts
      // below are exact, so an earlier run must not add to them.
      test::GameHarness g;
      ASSERT_TRUE(g.ToMap());
      PlayerPrefsManager::userData().curLevelIndex = 2;
      ChatPlayer chat{g, ViewType::Level04View};
      ASSERT_TRUE(chat.OpenFromMap("Pin_groupchat"));
      for (const std::string& r : b.replies) {
        ASSERT_TRUE(chat.Reply(r, twice)) << r;
      }
      if (*b.sticker) {
        ASSERT_TRUE(chat.Sticker(b.sticker, twice));
      }
      // The longest wait is in row 5: after message 7 come 13, 14, 16, 17 and then the end tips,
      // five intervals or 15 s, well inside the 30.
      ASSERT_TRUE(chat.WaitUntil([] { return !EndTipsRemark().empty(); }, 30));
      double endAt = Time::time;
      EXPECT_EQ(chat.Order(), b.messages);
      EXPECT_EQ(EndTipsRemark(), b.ending);
      // Each message the chat sends by itself comes one interval after the one before; the
      // end tips one interval after the last.
      const auto& log = chat.Log();
      // Starts at 2 because message 1 waits for the start tips to close, not for an interval after
      // message 0.
      for (size_t i = 2; i < log.size(); ++i)
        if (!PlayersOwn(log[i].message)) {
          EXPECT_NEAR(log[i].time - log[i - 1].time, kInterval, 1.5 * kFrame) << "message " << log[i].message;
        }
      EXPECT_NEAR(endAt - log.back().time, kInterval, 1.5 * kFrame);
      EXPECT_EQ(SoundCount(b.success ? "Sound200411" : "Sound200412"), 1);
      ASSERT_TRUE(
          chat.WaitUntil([&] { return g.IsOpen(b.success ? ViewType::GameSuccessView : ViewType::GameFailView); }, 6));
      chat.Wait(1);
      EXPECT_EQ(PlayerPrefsManager::GetLevel(), b.success ? 3 : 2) << "the saved level moves on after a win only";
      // The result screens fill the screen and take the chat's place; a lost chat is left as
      // it was beneath, a won one is closed.
      EXPECT_FALSE(g.IsOpen(ViewType::Level04View));
      if (!b.success) {
        EXPECT_EQ(chat.Visible(), b.messages);
      }
      EXPECT_FALSE(g.IsOpen(ViewType::EndTipsView));
      if (twice) {
        // Two replies and a sticker give 3, two replies alone give 2, although each was tapped
        // twice.
        EXPECT_EQ(SoundCount("Sound200303"), static_cast<int>(b.replies.size()) + (*b.sticker ? 1 : 0))
            << "one message per answer";
      }
    }
  }
}

TEST_F(Level04Test, TheChatStartsWithTheBossAndTheColleaguesFollowTheTips) {
  ASSERT_TRUE(chat_.OpenFromMap("Pin_groupchat"));
  EXPECT_EQ(chat_.Visible(), std::vector<int>{0}) << "the boss's announcement, under the tips";
  EXPECT_EQ(SoundCount("Sound200301"), 1);
  ASSERT_TRUE(chat_.WaitUntil([&] { return chat_.Visible().size() == 2; }, 5));
  EXPECT_FALSE(g_.IsOpen(ViewType::StartTipsView)) << "colleague A answers once the tips have gone";
  ASSERT_TRUE(chat_.WaitUntil([&] { return Level()->IsChooseOffered(); }, 7));
  EXPECT_NEAR(chat_.TimeOf(2) - chat_.TimeOf(1), kInterval, 1.5 * kFrame);
  EXPECT_EQ(Level()->textA->text(), "谢谢老板！");
  EXPECT_EQ(Level()->textB->text(), "就这");
  EXPECT_FALSE(Level()->wordBg->ActiveSelf()) << "the panel stands in for the input bar";
}

TEST_F(Level04Test, ThePanelsSlideToTheScreensBottomEdgeAtEveryWindowSize) {
  ASSERT_TRUE(chat_.OpenFromMap("Pin_groupchat"));
  Level04View* v = Level();
  // The tween must have ended as well, or the edge would be measured in the middle of the slide.
  ASSERT_TRUE(chat_.WaitUntil([&] { return v->IsChooseOffered() && !TweenManager::IsTweening(v->chooseObj); }, 15));
  auto bottomEdge = [](Node* n) {
    Vec2 min, size;
    n->LocalRect(min, size);
    return n->LocalToWorld().MultiplyPoint(Vec3(min)).y;
  };
  Node* screen = v->GetNode();
  EXPECT_NEAR(bottomEdge(v->chooseObj), bottomEdge(screen), 0.5) << "up: its bottom on the screen's";
  g_.H().App().SetScreenSize({1080, 2340});
  g_.Frames(3);
  EXPECT_NEAR(bottomEdge(v->chooseObj), bottomEdge(screen), 0.5) << "and still after a resize";
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  ASSERT_TRUE(chat_.WaitUntil([&] { return !v->chooseObj->ActiveSelf(); }, 2));
  Vec2 min, size;
  v->chooseObj->LocalRect(min, size);
  // Bottom plus height is the panel's top edge. The height is in local units, so this counts on
  // the panel having a world scale of 1.
  EXPECT_NEAR(bottomEdge(v->chooseObj) + size.y, bottomEdge(screen), 0.5) << "down: just below the screen";
  EXPECT_TRUE(v->wordBg->ActiveSelf());
}

TEST_F(Level04Test, TheNewestMessageIsAlwaysInView) {
  double endAt = 0;
  // Row 5 is the longest branch, with ten messages, so it is the one most sure to overflow the
  // list.
  Play(kBranches[5], false, endAt);
  Level04View* v = Level();
  Node* list = v->scrollContent->GetNode();
  Node* last = v->allObjList[17];
  // fy picks a height within the node: 0 is its bottom edge, 1 its top.
  auto worldY = [](Node* n, float fy) {
    Vec2 min, size;
    n->LocalRect(min, size);
    return n->LocalToWorld().MultiplyPoint(Vec3(min.x, min.y + size.y * fy, 0)).y;
  };
  EXPECT_GE(worldY(last, 0), worldY(list, 0) - 0.5) << "its bottom is inside the list";
  EXPECT_LE(worldY(last, 1), worldY(list, 1) + 0.5);
  EXPECT_GT(worldY(v->allObjList[0], 0), worldY(list, 1)) << "the first ones have scrolled away";
}

TEST_F(Level04Test, ClosingMidChainLeavesTheMapAloneAndAComebackStartsOver) {
  ASSERT_TRUE(chat_.OpenFromMap("Pin_groupchat"));
  ASSERT_TRUE(chat_.Reply("ReplyA"));
  chat_.Wait(0.2);  // the panel is on its way down, the boss's answer pending
  int bossSounds = SoundCount("Sound200301");
  ASSERT_TRUE(g_.Tap("CloseBtn"));
  // Message 6 was due 3 s after the reply, so in 30 s a chain left running would have shown
  // itself.
  chat_.Wait(30);
  EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
  EXPECT_FALSE(g_.IsOpen(ViewType::Level04View));
  for (ViewType t :
       {ViewType::EndTipsView, ViewType::StartTipsView, ViewType::GameSuccessView, ViewType::GameFailView}) {
    EXPECT_FALSE(g_.IsOpen(t)) << EnumHelper::ToName(t);
  }
  EXPECT_EQ(SoundCount("Sound200301"), bossSounds) << "no message arrives after leaving";
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);

  ASSERT_TRUE(chat_.OpenFromMap("Pin_groupchat"));
  EXPECT_EQ(chat_.Visible(), std::vector<int>{0});
  EXPECT_EQ(Level()->index, 0);
  EXPECT_FALSE(Level()->chooseObj->ActiveSelf());
  EXPECT_TRUE(Level()->wordBg->ActiveSelf());
  for (const char* r : {"ReplyB", "ReplyA"}) {
    ASSERT_TRUE(chat_.Reply(r));
  }
  ASSERT_TRUE(chat_.WaitUntil([] { return !EndTipsRemark().empty(); }, 30));
  EXPECT_EQ(EndTipsRemark(), "还好被我圆回来了");
}

TEST_F(Level04Test, RetryAfterALossReopensTheSameChatFromItsStart) {
  // The saved level (2, the peeping level) is not this one: the chat was opened from its pin.
  ASSERT_TRUE(chat_.OpenFromMap("Pin_groupchat"));
  for (const char* r : {"ReplyB", "ReplyB"}) {
    ASSERT_TRUE(chat_.Reply(r));
  }
  // Messages 15 and 23 and the end tips take three intervals, 9 s, and the result screen up to 6 s
  // more.
  ASSERT_TRUE(chat_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 20));
  g_.Wait(0.5);
  ASSERT_TRUE(g_.Tap("RetryBtn"));
  // The retry reopens the chat without OpenFromMap, so the lost run's log is dropped here, before
  // the new announcement arrives. Otherwise Order() at the end would hold both runs.
  chat_.Forget();
  ASSERT_TRUE(chat_.WaitUntil([&] { return g_.IsOpen(ViewType::Level04View); }, 2));
  EXPECT_FALSE(g_.IsOpen(ViewType::Level02View));
  EXPECT_FALSE(g_.IsOpen(ViewType::GameFailView));
  EXPECT_EQ(chat_.Visible(), std::vector<int>{0}) << "from the boss's announcement again";
  EXPECT_EQ(Level()->index, 0);
  for (const char* r : {"ReplyB", "ReplyA"}) {
    ASSERT_TRUE(chat_.Reply(r));
  }
  ASSERT_TRUE(chat_.WaitUntil([] { return !EndTipsRemark().empty(); }, 30));
  EXPECT_EQ(EndTipsRemark(), "还好被我圆回来了");
  EXPECT_EQ(chat_.Order(), (std::vector<int>{0, 1, 2, 4, 5, 7, 13, 14, 16, 17}));
}

}  // namespace
}  // namespace vz
