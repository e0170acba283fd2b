/*
 * Checks searches, setters and child removal on a small node tree, then the node pool. The first
 * fixture builds the tree root -> A (A1), B, whose shape makes breadth-first and depth-first
 * results differ. The pool fixture derives from it, so it has the same tree to hand nodes out
 * under, and adds the parents that idle nodes return to. The functions giving the pool those
 * parents are shared by the process and must be cleared when a test ends. Destruction is checked
 * only after the harness has run a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ObjPool.h"
#include "core/TransformExtensions.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Scene.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Its number tells which node a found component belongs to.
class Marker : public Component {
  VZ_COMPONENT(Marker)
 public:
  int value = 0;
};

class TransformExtensionsTest : public ::testing::Test {
 protected:
  // The nodes are made in the constructor body, after harness_ has been built.
  TransformExtensionsTest() : harness_(test::Harness::Options{.installGame = false}) {
    // root -> A (A1), B
    root_ = Node::Create("root");
    a_ = Node::Create("A", root_);
    a1_ = Node::Create("A1", a_);
    b_ = Node::Create("B", root_);
  }
  std::vector<std::string> Order(bool bfs) {
    std::vector<std::string> seen;
    // Returns null for each node, which counts as not found, so the walk goes through the whole
    // tree. The names collect in the parameter, which is passed along by reference.
    TransformExtensions::VisitFunc<Node*, std::vector<std::string>> visit = [](Node* n, std::vector<std::string>& s) {
      s.push_back(n->Name());
      return static_cast<Node*>(nullptr);
    };
    if (bfs) {
      TransformExtensions::BFSVisit(root_, visit, seen);
    } else {
      TransformExtensions::DFSVisit(root_, visit, seen);
    }
    return seen;
  }
  test::Harness harness_;
  Node *root_, *a_, *a1_, *b_;
};

TEST_F(TransformExtensionsTest, VisitOrder) {
  EXPECT_EQ(Order(true), (std::vector<std::string>{"root", "A", "B", "A1"}));
  EXPECT_EQ(Order(false), (std::vector<std::string>{"root", "A", "A1", "B"}));
}

TEST_F(TransformExtensionsTest, VisitStopsAtTheFirstFoundResultNotEqualToTheFailValue) {
  int para = 0;
  // Gives 7 at A1 and -1 elsewhere. Since -1 is passed as the fail value, the walk goes on past
  // root, A and B. With another fail value the -1 from the root would already count as found.
  TransformExtensions::VisitFunc<int, int> depth = [](Node* n, int&) { return n->Name() == "A1" ? 7 : -1; };
  EXPECT_EQ(TransformExtensions::BFSVisit(root_, depth, para, -1), 7);
  TransformExtensions::VisitFunc<int, int> never = [](Node*, int&) { return -1; };
  // When no node gives a result, the fail value itself comes back.
  EXPECT_EQ(TransformExtensions::DFSVisit(root_, never, para, -1), -1);
}

TEST_F(TransformExtensionsTest, LookupsAndTheirErrors) {
  test::ExpectErrorLines();
  a1_->AddComponent<Marker>()->value = 1;
  root_->AddComponent<Marker>()->value = 9;
  LogCapture log;
  // The name is a path that starts below the given node. The BFS and DFS variants further down
  // take a single name and look for it at any depth.
  EXPECT_EQ(TransformExtensions::FindComponent<Marker>(root_, "A/A1")->value, 1);
  EXPECT_EQ(TransformExtensions::FindComponent<Marker>(root_, "A/missing"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Transform is null, name = A/missing"));
  // B exists but has no Marker, so the message differs from the one for a missing node.
  EXPECT_EQ(TransformExtensions::FindComponent<Marker>(root_, "B"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Component is null, type = Marker"));
  // Needed for the count at the end as well: the lookup of B above has already logged the same
  // component message once.
  log.Clear();
  EXPECT_EQ(TransformExtensions::FindComponent<Marker>(root_, "nothing", false), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "quiet without reportError";

  EXPECT_EQ(TransformExtensions::FindComponent_BFS<Marker>(root_, "root")->value, 9) << "the root itself first";
  EXPECT_EQ(TransformExtensions::FindComponent_DFS<Marker>(root_, "A1")->value, 1);
  EXPECT_EQ(TransformExtensions::FindComponent_BFS<Marker>(root_, "Z"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "cann't find child transform Z in root"));
  EXPECT_EQ(TransformExtensions::FindComponent_DFS<Marker>(root_, "B"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Component is null, type = Marker"), 1);
}

TEST_F(TransformExtensionsTest, TagAndNameSearches) {
  // A1 comes before B depth-first, and B before A1 breadth-first, so tagging both shows which
  // order the search uses.
  b_->SetTag("leftBox");
  a1_->SetTag("leftBox");
  EXPECT_EQ(TransformExtensions::FindChild_ByTag(root_, "leftBox"), b_) << "breadth-first";
  EXPECT_EQ(TransformExtensions::FindChild_ByTag(root_, "none"), nullptr);
  EXPECT_EQ(TransformExtensions::GetChildByName(root_, "A1"), a1_);
  EXPECT_EQ(TransformExtensions::GetChildByName(root_, "root"), nullptr) << "descendants only";
  // Without recursion only direct children are looked at, and A1 is a grandchild.
  EXPECT_EQ(TransformExtensions::GetChildByName(root_, "A1", false), nullptr);
  a_->SetActive(false);
  // A1 itself was not switched off. It is left out because its parent A is inactive.
  EXPECT_EQ(TransformExtensions::GetChildByName(root_, "A1", true, false), nullptr);
  EXPECT_EQ(TransformExtensions::GetChildByName(root_, "A1", true, true), a1_);
}

TEST_F(TransformExtensionsTest, ComponentCollections) {
  // The values number the nodes parent first: root 0, A 1, A1 2, B 3.
  root_->AddComponent<Marker>()->value = 0;
  a_->AddComponent<Marker>()->value = 1;
  a1_->AddComponent<Marker>()->value = 2;
  b_->AddComponent<Marker>()->value = 3;
  auto values = [](const std::vector<Marker*>& v) {
    std::vector<int> out;
    for (auto* m : v) out.push_back(m->value);
    return out;
  };
  // Children come before their parent: A1, A, B and then the root, which gives 2, 1, 3, 0.
  EXPECT_EQ(values(TransformExtensions::FindComponentsInChildren<Marker>(root_)), (std::vector<int>{2, 1, 3, 0}))
      << "post-order";
  a_->SetActive(false);
  // Hiding A drops A1 along with it, which leaves only B and the root.
  EXPECT_EQ(values(TransformExtensions::FindComponentsInChildren<Marker>(root_, true, false)),
            (std::vector<int>{3, 0}));
  // The second argument false puts parents before children, and the third brings the hidden branch
  // back.
  EXPECT_EQ(values(TransformExtensions::FindComponentsInChildren<Marker>(root_, false, true)),
            (std::vector<int>{0, 1, 2, 3}));
  // The search starts at the node itself and goes upwards only if that has no such component: A1
  // finds its own, while the bare node finds the one on B.
  EXPECT_EQ(TransformExtensions::GetComponentsInParent<Marker>(a1_)->value, 2);
  Node* bare = Node::Create("bare", b_);
  EXPECT_EQ(TransformExtensions::GetComponentsInParent<Marker>(bare)->value, 3);
  EXPECT_EQ(TransformExtensions::GetComponentsInParent<Marker>(nullptr), nullptr);
}

TEST_F(TransformExtensionsTest, Setters) {
  // One coordinate each, in the world or the parent's space; the parent sits off the origin
  // on every axis, so the two spaces differ everywhere.
  struct Case {
    const char* name;
    // All six setters share this signature, so one loop can run them.
    void (*set)(Node*, float);
    Vec3 local;  ///< a_'s local position after setting 50, from (1, 2, 3)
  } cases[] = {
      {"SetPositionX", &TransformExtensions::SetPositionX, {-50, 2, 3}},
      {"SetPositionY", &TransformExtensions::SetPositionY, {1, -150, 3}},
      {"SetPositionZ", &TransformExtensions::SetPositionZ, {1, 2, -250}},
      {"SetLocalPositionX", &TransformExtensions::SetLocalPositionX, {50, 2, 3}},
      {"SetLocalPositionY", &TransformExtensions::SetLocalPositionY, {1, 50, 3}},
      {"SetLocalPositionZ", &TransformExtensions::SetLocalPositionZ, {1, 2, 50}},
  };
  // The root is only moved, not turned or scaled, so world is local plus this offset. Setting
  // world x to 50 therefore gives local 50 - 100 = -50, and in the same way y gives -150 and z
  // -250.
  root_->SetLocalPosition({100, 200, 300});
  for (const Case& c : cases) {
    // Restored for each case, so the two coordinates a setter should leave alone can be compared
    // with known values.
    a_->SetLocalPosition({1, 2, 3});
    c.set(a_, 50);
    EXPECT_EQ(a_->LocalPosition(), c.local) << c.name;
    EXPECT_EQ(a_->Position(), (c.local + Vec3{100, 200, 300})) << c.name;
  }
  // Position, and below it rotation and scale, are moved away from their defaults so that the
  // reset has something to undo in each.
  a_->SetLocalPosition({-50, 9, 3});
  TransformExtensions::SetEulerAnglesY(a_, 180);
  EXPECT_NEAR(a_->EulerAngles().y, 180, 1e-3);
  a_->SetLocalScale({2, 2, 2});
  TransformExtensions::InitTransformLocal(a_);
  // The reset is relative to the parent, so the node ends up at the root's place and not at the
  // world origin.
  EXPECT_EQ(a_->LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(a_->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(a_->LocalEulerAngles(), (Vec3{0, 0, 0}));
  TransformExtensions::DestroyAllChildren(root_);
  // The children are counted only after a frame, which gives the destruction time to take effect.
  harness_.Frames(1);
  EXPECT_EQ(root_->ChildCount(), 0);
}

class ObjPoolTest : public TransformExtensionsTest {
 protected:
  ObjPoolTest() {
    mainNode_ = Node::Create("Main");
    uiRoot_ = Node::Create("UIPoolRoot");
    // Both functions capture the fixture, so they must not stay registered after it is gone. The
    // destructor clears them for that reason.
    ObjPool::SetRootProviders([this] { return mainNode_; }, [this] { return uiRoot_; });
    item_ = Node::Create("item");
    // Lets a test see that a node made from the template carries the template's components.
    item_->AddComponent<Marker>();
  }
  ~ObjPoolTest() override { ObjPool::SetRootProviders(nullptr, nullptr); }
  Node *mainNode_, *uiRoot_, *item_;
};

TEST_F(ObjPoolTest, ReusesIdleNodesFirstInFirstOut) {
  // The first flag marks a prefab and the third a UI pool. The last argument is the number of idle
  // nodes made up front.
  ObjPool pool(item_, true, false, false, 2);
  ASSERT_NE(pool.originalTransform(), nullptr);
  EXPECT_NE(pool.originalTransform(), item_) << "a prefab pool keeps a copy as its template";
  EXPECT_FALSE(pool.originalTransform()->ActiveSelf());
  EXPECT_EQ(pool.originalTransform()->Parent(), mainNode_);
  ASSERT_EQ(pool.IdleCount(), 2u);
  // Remembered before the first Get, because handing a node out takes it from the idle list.
  Node* p0 = pool.transforms[0];
  Node* p1 = pool.transforms[1];
  EXPECT_EQ(p0->Parent(), mainNode_);
  EXPECT_FALSE(p0->ActiveSelf());

  // An idle node keeps where it stood in the world when it is handed out under a parent
  // elsewhere.
  b_->SetLocalPosition({100, 40, 0});
  p0->SetPosition({7, 8, 0});
  Node* g1 = pool.Get(b_, true);
  EXPECT_EQ(g1->Position(), (Vec3{7, 8, 0}));
  // B stands at (100, 40, 0) in the world, as the root is at the origin. World (7, 8, 0) is
  // therefore local (7 - 100, 8 - 40, 0).
  EXPECT_EQ(g1->LocalPosition(), (Vec3{-93, -32, 0}));
  Node* g2 = pool.Get(b_, true);
  // Both prepared nodes are in use by now, so the pool has to make a new one from its template.
  Node* g3 = pool.Get(b_, true);
  EXPECT_EQ(g1, p0);
  EXPECT_EQ(g2, p1);
  EXPECT_NE(g3, p0);
  EXPECT_NE(g3, p1);
  EXPECT_TRUE(g3->ActiveSelf());
  EXPECT_EQ(g3->Parent(), b_);
  EXPECT_NE(g3->GetComponent<Marker>(), nullptr);

  // The idle list is empty before this call, which makes the returned node the only one the next
  // Get can reuse.
  pool.Put(g2);
  EXPECT_FALSE(g2->ActiveSelf());
  EXPECT_EQ(g2->Parent(), mainNode_);
  EXPECT_EQ(pool.Get(a_, true), g2);
  // The list is empty again, so this node is newly made, and the flag applies to it as well.
  EXPECT_FALSE(pool.Get(a_, false)->ActiveSelf()) << "isActive false gives a hidden node";
}

TEST_F(ObjPoolTest, UIPoolKeepsIdleNodesUnderTheUIPoolRoot) {
  ObjPool pool(item_, false, false, true, 1);
  // The pool takes over the caller's node as its template and moves it to another parent, so the
  // caller should not go on using it as a separate node.
  EXPECT_EQ(pool.originalTransform(), item_) << "not a copy: the node itself";
  EXPECT_EQ(item_->Parent(), mainNode_) << "the template goes under Main even for UI pools";
  EXPECT_EQ(pool.transforms[0]->Parent(), uiRoot_);
  Node* got = pool.Get(b_, Vec3{5, 6, 0});
  EXPECT_EQ(got->Position(), (Vec3{5, 6, 0}));
  // The node was under B while in use. Put takes it back to the root for UI nodes, not to Main.
  pool.Put(got);
  EXPECT_EQ(got->Parent(), uiRoot_);
}

TEST_F(ObjPoolTest, ClearDestroysTemplateAndIdleNodes) {
  ObjPool pool(item_, false, true, false, 2);
  // Held through Ref, which turns false once its node is destroyed. A plain pointer would give no
  // sign of that.
  Ref<Node> tmpl(pool.originalTransform());
  Ref<Node> idle(pool.transforms[0]);
  pool.Clear();
  harness_.Frames(1);
  EXPECT_FALSE(tmpl);
  EXPECT_FALSE(idle);
  EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(ObjPoolTest, CreationWithoutANodeIsLoggedAndUnusable) {
  test::ExpectErrorLines();
  LogCapture log;
  ObjPool pool(nullptr, false, false, false, 3);
  EXPECT_TRUE(log.Has(LogLevel::Error, "生成对象池错误:传入对象为null"));
  // Three nodes were asked for, but without a template none are made. Get then returns null, so
  // callers of such a pool have to check for it.
  EXPECT_EQ(pool.IdleCount(), 0u);
  EXPECT_EQ(pool.Get(b_, true), nullptr);
}

}  // namespace
}  // namespace vz
