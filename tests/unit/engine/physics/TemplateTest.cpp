// Physics components in node templates: every field lands, copies behave like the template,
// and bad values are errors that name the file, node and field.

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Prefab.h"

namespace vz::test {
namespace {

// JSON text is turned into prefabs under a fixed path, which the error messages then quote. The
// constructor registers the physics component types first, since the templates refer to them by
// name. A good template is instantiated on the canvas, read back field by field and then stepped
// to see its copy behave; bad ones must yield no prefab and an error that starts as expected.
class TemplateTest : public PhysicsTest {
 protected:
  TemplateTest() { RegisterPhysicsComponents(); }
  std::shared_ptr<Prefab> Load(const std::string& json, std::string* error = nullptr) {
    return Prefab::FromJson(json, "Views/Carriage.prefab.json", error);
  }
};

// Body types are given both ways the loader takes them: by name for the passenger and as the
// number 2, meaning Static, for Fruit. Vazurur and End have colliders but no Rigidbody2D.
constexpr const char* kCarriage = R"({
 "name": "Carriage", "rect": {"size": [1080, 1920]},
 "children": [
   {"name": "zeriv 01", "tag": "zeriv", "rect": {"pos": [500, -200], "size": [120, 300]},
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "fixedRotation": true, "mass": 2,
       "linearDrag": 0.5, "angularDrag": 1, "simulated": true, "velocity": [-100, 0], "angularVelocity": 0},
      {"type": "BoxCollider2D", "size": [80, 260], "offset": [0, 10], "isTrigger": true, "friction": 0.1,
       "bounciness": 0.2, "density": 3}]},
   {"name": "Vazurur", "tag": "vazurur", "rect": {"pos": [0, -200], "size": [300, 200]},
    "components": [{"type": "CircleCollider2D", "radius": 90, "isTrigger": true}]},
   {"name": "End", "tag": "leftBox", "rect": {"pos": [-500, -200]},
    "components": [{"type": "PolygonCollider2D", "points": [[-50, -150], [50, -150], [50, 150], [-50, 150]]}]},
   {"name": "Fruit", "components": [{"type": "Rigidbody2D", "bodyType": 2}, {"type": "CircleCollider2D"}]}
 ]})";

TEST_F(TemplateTest, EveryFieldLandsAndCopiesPlayOutAsBuilt) {
  std::string error;
  auto prefab = Load(kCarriage, &error);
  // Stops here with the loader's message on failure, because the prefab is dereferenced below.
  ASSERT_TRUE(prefab) << error;
  EXPECT_EQ(PhysicsWorld::BodyCount(), 0);  // the hidden template takes no part

  Node* root = prefab->Instantiate(canvas_);
  Node* p = root->Find("zeriv 01");
  auto* rb = p->GetComponent<Rigidbody2D>();
  auto* box = p->GetComponent<BoxCollider2D>();
  ASSERT_TRUE(rb && box);
  EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->GravityScale(), 0);
  EXPECT_TRUE(rb->FixedRotation());
  EXPECT_EQ(rb->LinearDrag(), 0.5f);
  EXPECT_EQ(rb->AngularDrag(), 1);
  EXPECT_EQ(rb->Velocity(), (Vec2{-100, 0}));
  EXPECT_EQ(box->Size(), (Vec2{80, 260}));
  EXPECT_EQ(box->Offset(), (Vec2{0, 10}));
  EXPECT_TRUE(box->IsTrigger());
  // 0.1 and 0.2 have no exact float form, so they are compared with a small tolerance; values such
  // as 0.5 and 3 are exact and use plain equality.
  EXPECT_FLOAT_EQ(box->Friction(), 0.1f);
  EXPECT_FLOAT_EQ(box->Bounciness(), 0.2f);
  EXPECT_EQ(box->Density(), 3);
  EXPECT_EQ(root->Find("Vazurur")->GetComponent<CircleCollider2D>()->Radius(), 90);
  EXPECT_EQ(root->Find("End")->GetComponent<PolygonCollider2D>()->Points().size(), 4u);
  EXPECT_EQ(root->Find("Fruit")->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Static);
  // Only the passenger and Fruit carry a Rigidbody2D, so the two lone colliders add to the
  // collider count but not to the bodies.
  EXPECT_EQ(PhysicsWorld::BodyCount(), 2);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 4);

  // The passenger walks left through Vazurur's area to the far end.
  auto* log = p->AddComponent<Recorder>();
  // Ten seconds at -100 units/s cover 1000 units, from x 500 to -500. The linear drag of 0.5 does
  // not slow a kinematic body, or the final position would fall short.
  Frames(600);
  EXPECT_EQ(log->Count("enter", "vazurur"), 1);
  // The box is 40 wide to each side and the circle has radius 90, so they overlap while the
  // passenger's x is between about 130 and -130, well inside the walk.
  EXPECT_EQ(log->Count("exit", "vazurur"), 1);
  // End's polygon is solid, but the passenger's box is a trigger, so the meeting is heard as enter
  // and not as hit. It starts near x -410 and lasts to the end of the walk.
  EXPECT_EQ(log->Count("enter", "leftBox"), 1);
  EXPECT_NEAR(p->Position().x, 500 - 1000, 0.1f);
}

TEST_F(TemplateTest, BadValuesNameTheFileNodeAndField) {
  struct Case {
    const char* component;
    // The start of the expected error. Some entries stop after the field name, which leaves the
    // wording of the reason free.
    const char* message;
  } cases[] = {
      {R"({"type": "Rigidbody2D", "bodyType": "Flying"})",
       "Views/Carriage.prefab.json: Thing: Rigidbody2D.bodyType: expects one of Dynamic (0), Kinematic (1), Static "
       "(2)"},
      {R"({"type": "Rigidbody2D", "bodyType": 5})",
       "Views/Carriage.prefab.json: Thing: Rigidbody2D.bodyType: expects one of Dynamic (0), Kinematic (1), Static "
       "(2)"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1]]})",
       "Views/Carriage.prefab.json: Thing: PolygonCollider2D.points: point 1: "},
      {R"({"type": "PolygonCollider2D", "points": 3})",
       "Views/Carriage.prefab.json: Thing: PolygonCollider2D.points: expects a list of [x, y] points"},
      {R"({"type": "BoxCollider2D", "size": "big"})", "Views/Carriage.prefab.json: Thing: BoxCollider2D.size: "},
      {R"({"type": "CircleCollider2D", "isTrigger": 1})",
       "Views/Carriage.prefab.json: Thing: CircleCollider2D.isTrigger: "},
      {R"({"type": "BoxCollider2D", "radius": 3})",
       "Views/Carriage.prefab.json: Thing: BoxCollider2D: unknown field 'radius'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    std::string error;
    // The component is spliced into a child called Thing, so the error has to name the node that
    // holds the bad value and not the root.
    auto prefab =
        Load(std::string(R"({"name": "Root", "children": [{"name": "Thing", "components": [)") + c.component + "]}]}",
             &error);
    EXPECT_FALSE(prefab);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace vz::test
