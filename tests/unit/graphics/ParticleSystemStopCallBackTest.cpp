// The one-shot effect helper: the effect's node goes when the effect is over, a looping
// effect from data plays once, and hiding the node mid-effect keeps it.

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "graphics/ParticleSystemStopCallBack.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

class StopCallBackTest : public ::testing::Test {
 protected:
  StopCallBackTest() { canvas_ = test::MakeCanvas(); }
  // A burst of 6 particles living 0.5 s from a cycle of 0.2 s.
  ParticleSystem* Effect(bool withCallBack) {
    Node* n = Node::Create("Fx", canvas_);
    auto* fx = n->AddComponent<ParticleSystem>();
    fx->def = {.looping = false, .durationSeconds = 0.2f, .ratePerSecond = 0, .burstCount = 6, .lifetimeSeconds = 0.5f};
    if (withCallBack) n->AddComponent<ParticleSystemStopCallBack>();
    return fx;
  }
  test::Harness h_;
  Node* canvas_;
};

TEST_F(StopCallBackTest, OneShotEffectRemovesItsNode) {
  Ref<Node> node(Effect(true)->GetNode());
  h_.Wait(0.4);
  ASSERT_TRUE(node) << "still playing";
  h_.Wait(0.2);
  EXPECT_FALSE(node);
}

TEST_F(StopCallBackTest, WithoutItTheNodeStays) {
  Ref<Node> node(Effect(false)->GetNode());
  h_.Wait(1);
  EXPECT_TRUE(node);
}

TEST_F(StopCallBackTest, LoopingEffectSetInDataPlaysOnce) {
  std::string error;
  auto prefab = Prefab::FromJson(R"({"name": "Fx", "components": [
      {"type": "ParticleSystem", "looping": true, "durationSeconds": 0.25, "ratePerSecond": 0,
       "burstCount": 4, "lifetimeSeconds": 0.3},
      {"type": "ParticleSystemStopCallBack"}]})",
                                 "fx.prefab.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  Node* n = prefab->Instantiate(canvas_);
  auto* fx = n->GetComponent<ParticleSystem>();
  Ref<Node> node(n);
  int most = 0;
  for (int frame = 0; frame < 120 && node; ++frame) {
    h_.Frames(1);
    if (node) most = std::max(most, fx->ParticleCount());
  }
  EXPECT_EQ(most, 4) << "one burst, no second cycle";
  EXPECT_FALSE(node) << "gone once the single cycle ended";
}

TEST_F(StopCallBackTest, HidingMidEffectKeepsTheNodeUntilTheEffectEnds) {
  ParticleSystem* fx = Effect(true);
  Ref<Node> node(fx->GetNode());
  h_.Wait(0.1);
  node->SetActive(false);
  h_.Wait(1);
  ASSERT_TRUE(node) << "a hidden effect is not over";
  node->SetActive(true);
  h_.Wait(0.6);
  EXPECT_FALSE(node) << "it finishes once shown again, then goes";
}

TEST_F(StopCallBackTest, HidingAfterTheEffectEndedRemovesTheNode) {
  ParticleSystem* fx = Effect(true);
  Ref<Node> node(fx->GetNode());
  h_.Frames(1);
  fx->Stop(true);  // cleared without a report, so only hiding is left to remove it
  node->SetActive(false);
  h_.Frames(1);
  EXPECT_FALSE(node);
}

}  // namespace
}  // namespace vz
