// Node templates: building, references by path, persistent calls, copies, and a table of
// loading errors that must name the file and the node path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/foundation/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/UIEvent.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Has one field for each kind of value a template can hold: numbers, text, colour, vector, node,
// component, list and event. fired and lastArg are left out of the registration, so JSON cannot
// set them and they show only what the handlers did.
class Gauge : public Component {
  VZ_COMPONENT(Gauge)
 public:
  int count = 0;
  float level = 0;
  std::string label;
  Color tint;
  Vec2 size;
  Node* target = nullptr;
  Gauge* partner = nullptr;
  std::vector<Node*> marks;
  UIEvent<> onFire;
  int fired = 0;
  // No call in these tests passes -1, so it means that FireWith has not run.
  int lastArg = -1;
  void Fire() { ++fired; }
  void FireWith(int v) {
    ++fired;
    lastArg = v;
  }
};

// The names given here are the ones JSON must use, both as field keys and in calls such as
// "Gauge.Fire". It runs for each fixture, so within one test process the same type is registered
// again and again.
void RegisterGauge() {
  ComponentRegistry::Register<Gauge>("Gauge")
      .Field("count", &Gauge::count)
      .Field("level", &Gauge::level)
      .Field("label", &Gauge::label)
      .Field("tint", &Gauge::tint)
      .Field("size", &Gauge::size)
      .Ref("target", &Gauge::target)
      .Ref("partner", &Gauge::partner)
      .RefList("marks", &Gauge::marks)
      .Event("onFire", &Gauge::onFire)
      .Handler("Fire", &Gauge::Fire)
      .Handler("FireWith", &Gauge::FireWith);
}

class PrefabTest : public ::testing::Test {
 protected:
  PrefabTest() : h_(test::Harness::Options{.installGame = false}) { RegisterGauge(); }
  // The fixed address is only a label here: the JSON comes from memory, and the address opens each
  // expected error message. The error is gathered in a local string, so FromJson gets a valid
  // pointer even when the caller wants no message.
  std::shared_ptr<Prefab> Load(const std::string& json, std::string* error = nullptr) {
    std::string e;
    auto p = Prefab::FromJson(json, "Views/T.prefab.json", &e);
    if (error) *error = e;
    return p;
  }
  test::Harness h_;
};

// The root's references name nodes that stand further down in the text, so they can be resolved
// only once the whole tree exists. Body has a Gauge of its own to serve as the partner and as the
// target of the second call.
constexpr const char* kGood = R"({
  "name": "Root", "rect": {"size": [300, 200], "pivot": [0, 1]},
  "components": [{"type": "Gauge", "count": 3, "level": 0.5, "label": "电量", "tint": "#ff8000",
                  "size": [4, 5], "target": "Body/Arm", "partner": {"path": "Body", "component": "Gauge"},
                  "marks": ["Body", "Body/Arm"],
                  "onFire": ["Gauge.Fire", {"call": "Gauge.FireWith", "node": "Body", "arg": 7}]}],
  "children": [
    {"name": "Body", "active": false, "tag": "leftBox", "position": [10, 20, 0], "scale": [2, 2, 1],
     "components": [{"type": "Gauge"}],
     "children": [{"name": "Arm", "rotation": [0, 0, 45]}]}
  ]
})";

TEST_F(PrefabTest, BuildsNodesFieldsAndReferences) {
  auto p = Load(kGood);
  ASSERT_NE(p, nullptr);
  Node* root = p->Root();
  // The JSON does not mark the root inactive, so the sleep comes from being a template and not
  // from the data.
  EXPECT_FALSE(root->ActiveInHierarchy()) << "templates stay asleep";
  Gauge* g = root->GetComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->count, 3);
  EXPECT_FLOAT_EQ(g->level, 0.5f);
  EXPECT_EQ(g->label, "电量");
  // The hex pairs ff, 80 and 00 are 255, 128 and 0.
  EXPECT_EQ(g->tint, Color::Rgb8(255, 128, 0));
  EXPECT_EQ(g->size, (Vec2{4, 5}));
  Node* body = root->Find("Body");
  EXPECT_EQ(g->target, root->Find("Body/Arm"));
  EXPECT_EQ(g->partner, body->GetComponent<Gauge>());
  // The list keeps the order of the JSON.
  EXPECT_EQ(g->marks, (std::vector<Node*>{body, root->Find("Body/Arm")}));
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_EQ(body->Tag(), "leftBox");
  EXPECT_EQ(body->LocalPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(root->Rect().pivot, (Vec2{0, 1}));
}

TEST_F(PrefabTest, CopiesGetTheirOwnComponentsAndReferencesIntoTheCopy) {
  auto p = Load(kGood);
  ASSERT_NE(p, nullptr);
  Node* a = p->Instantiate();
  Node* b = p->Instantiate();
  Gauge* ga = a->GetComponent<Gauge>();
  Gauge* gb = b->GetComponent<Gauge>();
  ASSERT_TRUE(ga && gb);
  EXPECT_NE(ga, gb);
  // Looked up inside each copy, so a pointer that still led to the template or to the other copy
  // would fail.
  EXPECT_EQ(ga->target, a->Find("Body/Arm"));
  EXPECT_EQ(gb->partner, b->Find("Body")->GetComponent<Gauge>());
  EXPECT_EQ(ga->marks[1], a->Find("Body/Arm"));
  // Persistent calls reach the copy's own components, with their arguments.
  ga->onFire.Invoke();
  // onFire holds two calls, but the second goes to the Gauge on Body, so the root's count is 1 and
  // not 2.
  EXPECT_EQ(ga->fired, 1);
  // Body is inactive in the template, so this also shows that a persistent call reaches a
  // component on a hidden node.
  EXPECT_EQ(a->Find("Body")->GetComponent<Gauge>()->lastArg, 7);
  EXPECT_EQ(gb->fired, 0);
  EXPECT_EQ(p->Root()->GetComponent<Gauge>()->fired, 0);
  // The template sleeps, but a copy made from it is awake without further calls.
  EXPECT_TRUE(a->ActiveInHierarchy());
}

// Each message is compared whole: the file, then the node path with "(root)" for the top node,
// then the detail. A bad count on B below A thus reads "A/B: Gauge.count: expects a whole number".
TEST_F(PrefabTest, LoadingErrorsNameTheFileAndThePath) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"name": "R", "components": [{"type": "Gauje"}]})", "Views/T.prefab.json: (root): unknown component 'Gauje'"},
      {R"({"name": "R", "children": [{"name": "A", "components": [{"type": "Gauge", "cont": 1}]}]})",
       "Views/T.prefab.json: A: Gauge: unknown field 'cont'"},
      {R"({"name": "R", "children": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Gauge", "count": "x"}]}]}]})",
       "Views/T.prefab.json: A/B: Gauge.count: expects a whole number"},
      {R"({"name": "R", "components": [{"type": "Gauge", "target": "Nope/Arm"}]})",
       "Views/T.prefab.json: (root): no node at 'Nope/Arm'"},
      {R"({"name": "R", "components": [{"type": "Gauge", "onFire": ["Gauge.Explode"]}]})",
       "Views/T.prefab.json: (root): Gauge.onFire: unknown handler 'Gauge.Explode'"},
      {R"({"name": "R", "components": [{"type": "Gauge", "onFire": ["Nothing.Fire"]}]})",
       "Views/T.prefab.json: (root): Gauge.onFire: unknown component 'Nothing' in call 'Nothing.Fire'"},
      {R"({"name": "R", "components": [{"type": "Gauge", "onFire": [{"call": "Gauge.Fire", "node": "X"}]}]})",
       "Views/T.prefab.json: (root): call 'Gauge.Fire': no node at 'X'"},
      {R"({"name": "R", "colour": 1})", "Views/T.prefab.json: (root): unknown node member 'colour'"},
      {R"({"name": "R", "rect": {"size": [1]}})", "Views/T.prefab.json: (root): rect.size: expects [x, y]"},
      {R"({"name": "R", "children": [{"name": "C", "template": "Views/Missing.prefab.json"}]})",
       "Views/T.prefab.json: C: template 'Views/Missing.prefab.json' cannot be used: Views/Missing.prefab.json: cannot "
       "be read"},
      {"{ not json", "Views/T.prefab.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message from the case before cannot pass for this one.
    std::string error;
    EXPECT_EQ(Load(c.json, &error), nullptr) << c.json;
    EXPECT_EQ(error, c.message);
  }
}

// Templates that include themselves, directly or round a loop, are refused by name instead
// of recursing until the stack runs out; one template used twice side by side is no loop.
TEST(PrefabIncludeTest, ATemplateThatIncludesItselfIsRefused) {
  // Declared before the harness, which reads from it, so the directory is removed only after the
  // harness is gone.
  test::TempDir assets;
  std::filesystem::create_directories(assets.Path() + "/Views");
  auto put = [&](const std::string& name, const std::string& json) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(assets.Path() + "/Views/" + name) << json;
  };
  // The child has no name here, and the expected message calls it "Node".
  put("Self.prefab.json", R"({"name": "S", "children": [{"template": "Views/Self.prefab.json"}]})");
  put("A.prefab.json", R"({"name": "A", "children": [{"name": "ToB", "template": "Views/B.prefab.json"}]})");
  put("B.prefab.json", R"({"name": "B", "children": [{"name": "ToA", "template": "Views/A.prefab.json"}]})");
  put("Leaf.prefab.json", R"({"name": "Leaf"})");
  put("Twice.prefab.json", R"({"name": "T", "children": [{"name": "L1", "template": "Views/Leaf.prefab.json"},
                                                        {"name": "L2", "template": "Views/Leaf.prefab.json"}]})");
  test::Harness h(test::Harness::Options{.installGame = false, .assetsDir = assets.Path()});
  // Each level of inclusion puts its own file and node path in front of the error from below.
  // Loading A goes through ToB into B and through ToA back to A, so the message names A, B and A
  // again before "includes itself".
  const std::pair<const char*, const char*> cases[] = {
      {"Views/Self.prefab.json",
       "Views/Self.prefab.json: Node: template 'Views/Self.prefab.json' cannot be used: Views/Self.prefab.json: "
       "includes itself"},
      {"Views/A.prefab.json",
       "Views/A.prefab.json: ToB: template 'Views/B.prefab.json' cannot be used: Views/B.prefab.json: ToA: template "
       "'Views/A.prefab.json' cannot be used: Views/A.prefab.json: includes itself"},
  };
  for (const auto& [address, message] : cases) {
    std::string error;
    // The full path tells where to read, while the short address is what appears in the message.
    EXPECT_EQ(Prefab::FromFile(Assets::FullPath(address), address, &error), nullptr) << address;
    EXPECT_EQ(error, message);
  }
  std::string error;
  auto twice = Prefab::FromFile(Assets::FullPath("Views/Twice.prefab.json"), "Views/Twice.prefab.json", &error);
  ASSERT_NE(twice, nullptr) << error;
  // L2 is the second use of the same file. It would be refused if an include that has already
  // finished still counted as open.
  EXPECT_NE(twice->Root()->Find("L2"), nullptr);
}

TEST_F(PrefabTest, AMissingTemplateArrivesAsNothingThroughTheLoader) {
  LogCapture log;
  bool called = false;
  std::shared_ptr<Prefab> got;
  // The callback holds references to locals of this test, so the frame that delivers it has to run
  // before the test returns.
  Assets::Load<Prefab>("Views/None/Prefabs/None.prefab.json", [&](std::shared_ptr<Prefab> p) {
    called = true;
    got = p;
  });
  EXPECT_FALSE(called) << "never inside the call";
  h_.Frames(1);
  // A null result alone proves nothing, since got starts out null; the flag shows that the
  // callback really ran.
  EXPECT_TRUE(called);
  EXPECT_EQ(got, nullptr);
}

}  // namespace
}  // namespace vz
