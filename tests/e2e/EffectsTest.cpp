// The effects a player sees: confetti over the success screen and coins flying into the
// map's gold counter. Set VZ_SHOT_DIR to keep pictures of them in motion.

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "graphics/ConfettiBurst.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// Every test starts on the map. The constructor uses EXPECT because gtest's fatal ASSERT macros
// cannot be used in a constructor. ViewNode returns null for a view that has not been created,
// which lets the tests poll for one.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() { EXPECT_TRUE(g_.ToMap()); }
  Node* ViewNode(ViewType t) {
    BaseView* v = ViewManager::GetView(t);
    return v ? v->GetNode() : nullptr;
  }
  test::GameHarness g_;
};

TEST_F(EffectsTest, ConfettiBurstsOverTheSuccessScreenAndGoes) {
  // The success screen is opened directly, without playing a level first.
  ViewManager::OpenView(ViewType::GameSuccessView, {});
  ASSERT_TRUE(g_.WaitUntil([&] { return ViewNode(ViewType::GameSuccessView) != nullptr; }, 2));
  Node* view = ViewNode(ViewType::GameSuccessView);
  // Held as Ref because the nodes destroy themselves during the test. A Ref then tests false,
  // which is what the gone check below relies on, where a raw pointer would dangle.
  std::vector<Ref<Node>> cannons;
  for (int i = 0; i < view->ChildCount(); ++i)
    if (view->GetChild(i)->Name() == "Confetti") cannons.emplace_back(view->GetChild(i));
  ASSERT_EQ(cannons.size(), 2u);
  g_.Wait(0.1);
  for (auto& c : cannons) {
    auto* fx = c->GetComponent<ParticleSystem>();
    EXPECT_GT(fx->ParticleCount(), 100);
    EXPECT_LE(fx->ParticleCount(), ConfettiBurst::kMaxParticles);
  }
  auto gone = [&] { return !cannons[0] && !cannons[1]; };
  // The number in each picture's name is the running total of the waits: 0.1, then 0.6, 1.2 and
  // 2.0 seconds.
  g_.MaybeShot("confetti_0.1");
  g_.Wait(0.5);
  g_.MaybeShot("confetti_0.6");
  g_.Wait(0.6);
  g_.MaybeShot("confetti_1.2");
  g_.Wait(0.8);
  g_.MaybeShot("confetti_2.0");
  ASSERT_TRUE(g_.WaitUntil(gone, 4)) << "the bursts remove themselves";
}

TEST_F(EffectsTest, LeavingTheSuccessScreenMidBurstLeavesNoConfetti) {
  ViewManager::OpenView(ViewType::GameSuccessView, {});
  ASSERT_TRUE(g_.WaitUntil([&] { return ViewNode(ViewType::GameSuccessView) != nullptr; }, 2));
  // Taken while the screen is open, so that after leaving it the Ref tells whether this very node
  // was destroyed, not just whether the view is hidden.
  Ref<Node> confetti(ViewNode(ViewType::GameSuccessView)->Find("Confetti"));
  g_.Wait(0.3);
  ASSERT_TRUE(g_.Tap("BackBtn"));
  g_.Wait(0.2);
  EXPECT_FALSE(confetti);
  // Shown again, it bursts again.
  ViewManager::OpenView(ViewType::GameSuccessView, {});
  g_.Wait(0.1);
  Node* again = ViewNode(ViewType::GameSuccessView)->Find("Confetti");
  // The first burst's node is already gone, so one found here belongs to the second opening.
  ASSERT_NE(again, nullptr);
  EXPECT_GT(again->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

TEST_F(EffectsTest, AddedGoldFliesIntoTheMapCounter) {
  Node* map = ViewNode(ViewType::MainView);
  ASSERT_NE(map, nullptr);
  // With no flight beforehand, the node found after AddGold must come from that gain.
  EXPECT_EQ(map->Find("CoinFlight"), nullptr);
  PlayerPrefsManager::AddGold(100, "");
  g_.Frames(1);
  Ref<Node> coins(map->Find("CoinFlight"));
  ASSERT_TRUE(coins);
  g_.Wait(0.15);
  g_.MaybeShot("coins_0.15");
  g_.Wait(0.5);
  g_.MaybeShot("coins_0.65");
  ASSERT_TRUE(g_.WaitUntil([&] { return !coins; }, 2)) << "the coins land and go";
  // The earlier coins have landed by now, so a CoinFlight node found after this could only come
  // from the negative amount.
  PlayerPrefsManager::AddGold(-50, "");
  g_.Frames(1);
  EXPECT_EQ(map->Find("CoinFlight"), nullptr) << "spending flies no coins";
}

}  // namespace
}  // namespace vz
