// The component lifecycle as the game relies on it: order of hooks, hide and show,
// destroy at the end of the frame, delayed steps surviving a hide and dying with their
// component.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Points at the running fixture's list and is null between fixtures; Emit drops the event while it
// is null.
std::vector<std::string>* g_events = nullptr;

class Probe : public Component {
  VZ_COMPONENT(Probe)
 public:
  std::string tag = "p";
  int steps = 0;
  void Step() {
    ++steps;
    Emit("step");
  }
  // Entries have the form "tag:what" and take the tag held at that moment. The tests set the tag
  // after AddComponent returns, so the awake and enable entries of a shown Probe still carry the
  // default "p".
  void Emit(const std::string& what) {
    if (g_events) g_events->push_back(tag + ":" + what);
  }

 protected:
  void Awake() override { Emit("awake"); }
  void OnEnable() override { Emit("enable"); }
  void Start() override { Emit("start"); }
  void Update() override { Emit("update"); }
  void LateUpdate() override { Emit("late"); }
  void OnDisable() override { Emit("disable"); }
  void OnDestroy() override { Emit("destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() : harness_(test::Harness::Options{.installGame = false}) { g_events = &events_; }
  // Clearing the pointer here matters for teardown: events_ is declared after harness_ and so dies
  // before it. A hook run while harness_ shuts down then finds null instead of a destroyed vector.
  ~LifecycleTest() override { g_events = nullptr; }
  // Hands over the events logged since the last call and leaves events_ empty. A bare Take()
  // throws away set-up events, so the next expectation sees only what follows.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events_);
    return out;
  }
  using V = std::vector<std::string>;
  test::Harness harness_;
  std::vector<std::string> events_;
};

TEST_F(LifecycleTest, CreatedShownFirstFrameThenUpdates) {
  Node* n = Node::Create("n");
  n->AddComponent<Probe>();
  // Both hooks have run before any frame, inside AddComponent. Start waits for the first frame.
  EXPECT_EQ(Take(), (V{"p:awake", "p:enable"}));
  harness_.Frames(1);
  EXPECT_EQ(Take(), (V{"p:start", "p:update", "p:late"}));
  harness_.Frames(1);
  EXPECT_EQ(Take(), (V{"p:update", "p:late"}));
}

TEST_F(LifecycleTest, HiddenNodeWaitsForAwakeUntilShown) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  n->AddComponent<Probe>();
  harness_.Frames(2);
  // Two frames pass and not even awake is logged, so a component added to a hidden node stays
  // wholly dormant.
  EXPECT_TRUE(Take().empty());
  n->SetActive(true);
  EXPECT_EQ(Take(), (V{"p:awake", "p:enable"}));
  harness_.Frames(1);
  EXPECT_EQ(Take(), (V{"p:start", "p:update", "p:late"}));
}

TEST_F(LifecycleTest, HideAndShowRunHooksAtOnceInTreeOrderAndStopUpdates) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  // The awake and enable entries from these two lines and the first frame are dropped by the Take
  // below, so only tagged events are compared.
  parent->AddComponent<Probe>()->tag = "a";
  child->AddComponent<Probe>()->tag = "b";
  harness_.Frames(1);
  Take();

  parent->SetActive(false);
  // Read before another frame runs, so SetActive itself must have called the hooks, the parent's
  // before the child's.
  EXPECT_EQ(Take(), (V{"a:disable", "b:disable"}));
  harness_.Frames(3);
  EXPECT_TRUE(Take().empty()) << "hidden nodes get no updates";
  // Hiding the parent leaves the child's own flag true. That is why showing the parent alone is
  // enough to enable both again.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"a:enable", "b:enable"}));
  harness_.Frames(1);
  EXPECT_EQ(Take(), (V{"a:update", "b:update", "a:late", "b:late"})) << "Start runs only once";
}

// Hides another node from its update.
class Hider : public Component {
  VZ_COMPONENT(Hider)
 public:
  Node* target = nullptr;

 protected:
  void Update() override {
    // With a null target it does nothing, which lets a test switch it off without removing it.
    if (target) target->SetActive(false);
  }
};

TEST_F(LifecycleTest, EachFrameUpdatesEveryShownComponentOnceInTreeOrder) {
  Node* r1 = Node::Create("r1");
  Node* x = Node::Create("x", r1);
  Node* y = Node::Create("y", r1);
  Node* z = Node::Create("z", y);
  Node* r2 = Node::Create("r2");
  for (auto [node, tag] : {std::pair{r1, "r1"}, {x, "x"}, {y, "y"}, {z, "z"}, {r2, "r2"}})
    node->AddComponent<Probe>()->tag = tag;
  harness_.Frames(1);
  Take();
  // Two full passes, each depth first: z sits under y, so it comes before the second root r2, and
  // no late update starts until the last update has run.
  const V order = {"r1:update", "x:update", "y:update", "z:update", "r2:update",
                   "r1:late",   "x:late",   "y:late",   "z:late",   "r2:late"};
  for (int frame = 0; frame < 3; ++frame) {
    harness_.Frames(1);
    EXPECT_EQ(Take(), order) << "frame " << frame;
  }
  // An earlier update hides a later node: it is skipped in this very pass and its late
  // update too; after it is shown again it is back in its place.
  x->AddComponent<Hider>()->target = y;
  // On x the Probe was added before the Hider, so x:update is logged first. The Hider then hides y
  // in mid-pass, which logs y:disable and z:disable at once, and the pass goes on with r2.
  harness_.Frames(1);
  EXPECT_EQ(Take(),
            (V{"r1:update", "x:update", "y:disable", "z:disable", "r2:update", "r1:late", "x:late", "r2:late"}));
  // Cleared before y is shown, or the Hider would hide it again in the next frame.
  x->GetComponent<Hider>()->target = nullptr;
  y->SetActive(true);
  // Drops the enable events of y and z.
  Take();
  harness_.Frames(1);
  EXPECT_EQ(Take(), order);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Node* n = Node::Create("n");
  Probe* p = n->AddComponent<Probe>();
  // Turns false once the node is gone, so it can be tested after the frame, when n and p must no
  // longer be dereferenced.
  Ref<Node> ref(n);
  harness_.Frames(1);
  Take();

  Node::Destroy(n);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  // The node is marked at once although it still exists, and its component still reports it as its
  // node.
  EXPECT_TRUE(n->IsDestroyed());
  EXPECT_EQ(p->GetNode(), n);
  harness_.Frames(1);
  // The node was still there when this frame began, yet it gets no update; disable comes before
  // destroy.
  EXPECT_EQ(Take(), (V{"p:disable", "p:destroy"})) << "no update once destroyed";
  EXPECT_FALSE(ref);
  EXPECT_EQ(Scene::Get().Find("n"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesTheSubtree) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  child->AddComponent<Probe>()->tag = "c";
  Ref<Node> childRef(child);
  harness_.Frames(1);
  Take();
  Node::Destroy(parent);
  Node::Destroy(child);  // destroyed twice over: must not double-free
  harness_.Frames(1);
  // Both calls come before the frame ends, so the child is doomed through its parent and on its
  // own account. Each hook must still appear once.
  EXPECT_EQ(Take(), (V{"c:disable", "c:destroy"}));
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DelayedStepsRunAfterTheirDelayEvenWhileHidden) {
  Node* n = Node::Create("n");
  Probe* p = n->AddComponent<Probe>();
  harness_.Frames(1);
  p->Invoke(&Probe::Step, 0.5f);
  EXPECT_TRUE(p->IsInvoking(&Probe::Step));
  // Hidden after the request: this stops updates but not the countdown. After 0.45 s the 0.5 s
  // delay is still open; another 0.1 s brings the total to 0.55 s and the step has run.
  n->SetActive(false);
  harness_.Wait(0.45);
  EXPECT_EQ(p->steps, 0);
  harness_.Wait(0.1);
  EXPECT_EQ(p->steps, 1) << "a pending step survives a hide";
  EXPECT_FALSE(p->IsInvoking(&Probe::Step));
  harness_.Wait(1);
  EXPECT_EQ(p->steps, 1) << "runs once";
}

TEST_F(LifecycleTest, DelayedStepsDieWithTheirComponentAndCanBeCancelled) {
  Node* a = Node::Create("a");
  Probe* pa = a->AddComponent<Probe>();
  Node* b = Node::Create("b");
  Probe* pb = b->AddComponent<Probe>();
  harness_.Frames(1);
  pa->Invoke(&Probe::Step, 0.2f);
  pb->Invoke(&Probe::Step, 0.2f);
  // The same step is now pending twice for pb. CancelInvoke without an argument has to drop both,
  // and the one-second wait below outlasts the longer delay of 0.4 s.
  pb->Invoke(&Probe::Step, 0.4f);
  Node::Destroy(a);
  // One frame carries out the destruction of a, well before its 0.2 s are over. pa must not be
  // used from here on.
  harness_.Frames(1);
  pb->CancelInvoke();
  EXPECT_FALSE(pb->IsInvoking());
  Take();
  harness_.Wait(1);
  EXPECT_EQ(pb->steps, 0);
  EXPECT_TRUE(Take().size() > 0);  // b still updates
  for (const auto& e : events_) EXPECT_NE(e, "p:step");
}

TEST_F(LifecycleTest, StepsDueInOneFrameRunInTheOrderAsked) {
  Node* n = Node::Create("n");
  Probe* a = n->AddComponent<Probe>();
  a->tag = "a";
  Probe* b = n->AddComponent<Probe>();
  b->tag = "b";
  harness_.Frames(1);
  // b asks first although a was added to the node first, so the expected order can come only from
  // the order of the requests.
  b->Invoke(&Probe::Step, 0.1f);
  a->Invoke(&Probe::Step, 0.1f);
  harness_.Wait(0.2);
  // Updates and late updates of both Probes are logged too, so only the step entries are kept.
  std::vector<std::string> steps;
  for (const auto& e : Take())
    if (e.find("step") != std::string::npos) steps.push_back(e);
  EXPECT_EQ(steps, (V{"b:step", "a:step"}));
}

TEST_F(LifecycleTest, InstantiateGivesEachCopyItsOwnComponents) {
  Node* tmpl = Node::Create("tmpl");
  // Hidden before it gets any component, so neither Probe on the template wakes and the log is
  // still empty after the copy is made.
  tmpl->SetActive(false);
  Node::Create("inner", tmpl)->AddComponent<Probe>()->tag = "inner";
  Probe* root = tmpl->AddComponent<Probe>();
  // Differs from the default of 0, which tells a copied field from a freshly built component.
  root->steps = 7;
  Node* copy = Node::Instantiate(tmpl);
  EXPECT_TRUE(Take().empty()) << "a hidden template gives a hidden copy";
  copy->SetActive(true);
  // The inner Probe was added first, yet the root's hooks come first: waking follows the tree, not
  // the order of creation.
  EXPECT_EQ(Take(), (V{"p:awake", "p:enable", "inner:awake", "inner:enable"}));
  Probe* copied = copy->GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, root);
  EXPECT_EQ(copied->steps, 7) << "field values are copied";
  EXPECT_EQ(copied->GetNode(), copy);
  ASSERT_NE(copy->Find("inner"), nullptr);
  EXPECT_NE(copy->Find("inner")->GetComponent<Probe>(), tmpl->Find("inner")->GetComponent<Probe>());
}

TEST_F(LifecycleTest, PersistentNodesSurviveASceneChange) {
  Node* keep = Node::Create("keep");
  keep->SetPersistent(true);
  Node::Create("drop");
  Scene::Get().Clear();
  EXPECT_NE(Scene::Get().Find("keep"), nullptr);
  // No frame runs after Clear, so the dropped node must be out of reach of Find as soon as the
  // call returns.
  EXPECT_EQ(Scene::Get().Find("drop"), nullptr);
}

TEST_F(LifecycleTest, DeltaTimeIsTheFixedHeadlessStep) {
  harness_.Frames(3);
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 60.0f);
  // An exact count of 3 needs the clock to start from zero for this test; the total time is then
  // 3/60 = 0.05 s.
  EXPECT_EQ(Time::frameCount, 3);
  EXPECT_NEAR(Time::time, 3.0 / 60.0, 1e-6);
}

}  // namespace
}  // namespace vz
