// Skeleton files: what a good one gives, what a bad one says, and skeleton graphics made
// from templates and copies.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Reads one file that uses most features together, then checks names turned into indices, defaults
// filled in and lists flattened. The expected numbers come straight from the JSON below, so the
// two must change together.
TEST(SkeletonData, ReadsBonesSlotsPicturesMixesAndEvents) {
  std::string error;
  auto d = SkeletonData::FromJson(R"({
    "skeleton": {"name": "za", "images": "Images/level01/"},
    "defaultMix": 0.2, "mixes": [{"from": "a", "to": "b", "duration": 0.05}],
    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 100, "rotation": 10, "scaleX": 2}],
    "slots": [{"name": "face", "bone": "head", "attachment": "asleep", "color": "#ff000080"}, {"name": "hat", "bone": "root"}],
    "attachments": {"face": {"asleep": {"picture": "za_head.svg", "pivot": [75, 145], "scaleX": -1},
                             "awake": {"picture": "za_head_awake.svg", "size": [151, 157]},
                             "glow": {"triangles": [[0, 0, 10, 0, 5, 8], [1, 2, 3, 4, 5, 6]], "color": "#ffffff38"},
                             "bits": {"picture": "bits.svg", "pieces": [[10, -20, 45, 4, 8, 22, 14], [0, 0, 0, 30, 0, 5, 6]]}}},
    "events": {"land": {"string": "thud"}},
    "animations": {"a": {"events": [{"time": 0.5, "name": "land"}, {"time": 0.25, "name": "land", "string": "tap"}]},
                   "b": {"duration": 2}}})",
                                  "za.skel.json", &error);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_EQ(d->name, "za");
  ASSERT_EQ(d->bones.size(), 2u);
  // Parents are kept as indices into bones, so "root" becomes 0.
  EXPECT_EQ(d->bones[1].parent, 0);
  EXPECT_FLOAT_EQ(d->bones[1].setup.y, 100);
  EXPECT_FLOAT_EQ(d->bones[1].setup.scaleX, 2);
  // Only scaleX is in the file; a scale left out is 1, not 0.
  EXPECT_FLOAT_EQ(d->bones[1].setup.scaleY, 1);
  const SkeletonSlotData& face = d->slots[0];
  EXPECT_EQ(face.bone, 1);
  // This indexes the slot's own attachments: "asleep" is at 0, and -1 stands for none.
  EXPECT_EQ(face.setupAttachment, 0);
  EXPECT_EQ(d->slots[1].setupAttachment, -1) << "a slot may start empty";
  // The last two digits of the colour are alpha: 0x80 / 255 is about 0.502.
  EXPECT_NEAR(face.color.a, 0.5f, 0.01f);
  // The skeleton's "images" folder is put in front of each picture name while reading.
  EXPECT_EQ(face.attachments[0].picture, "Images/level01/za_head.svg");
  EXPECT_FALSE(face.attachments[0].size.has_value()) << "the picture's own size";
  EXPECT_FLOAT_EQ(face.attachments[0].scaleX, -1);
  EXPECT_EQ(face.FindAttachment("awake"), 1);
  const SkeletonAttachmentData& glow = face.attachments[face.FindAttachment("glow")];
  EXPECT_TRUE(glow.picture.empty()) << "a shape has no picture";
  // Triangles are stored as one flat list of corners, so triangle n starts at 3n. Two triangles
  // give six points: index 2 is the first one's last corner (5, 8), index 5 the second one's (5,
  // 6).
  ASSERT_EQ(glow.triangles.size(), 6u) << "three corners a triangle";
  EXPECT_FLOAT_EQ(glow.triangles[2].y, 8);
  EXPECT_FLOAT_EQ(glow.triangles[5].x, 5);
  // 0x38 is 56, and 56 / 255 is about 0.22.
  EXPECT_NEAR(glow.color.a, 0x38 / 255.0f, 0.002f);
  const SkeletonAttachmentData& bits = face.attachments[face.FindAttachment("bits")];
  EXPECT_EQ(bits.picture, "Images/level01/bits.svg");
  ASSERT_EQ(bits.pieces.size(), 2u);
  const SkeletonAttachmentData::Piece& p = bits.pieces[0];
  // The seven numbers of a piece are, in order, where it goes (x, y), its rotation, and the left,
  // top, width and height of its rectangle in the picture. Small whole numbers are exact as
  // floats, so plain equality holds.
  EXPECT_EQ((std::vector<float>{p.at.x, p.at.y, p.rotation, p.x, p.y, p.w, p.h}),
            (std::vector<float>{10, -20, 45, 4, 8, 22, 14}));
  EXPECT_FLOAT_EQ(bits.pieces[1].x, 30);
  EXPECT_TRUE(face.attachments[0].pieces.empty()) << "a picture is drawn whole";
  // Mixes have a direction: a to b is listed with 0.05, while b to a is not and takes defaultMix,
  // 0.2.
  EXPECT_FLOAT_EQ(d->Mix("a", "b"), 0.05f);
  EXPECT_FLOAT_EQ(d->Mix("b", "a"), 0.2f);
  const SkeletonAnimation* a = d->FindAnimation("a");
  ASSERT_NE(a, nullptr);
  // No duration is given for "a", so it comes from the latest key, 0.5, although that key is
  // listed first.
  EXPECT_FLOAT_EQ(a->duration, 0.5f) << "the last key's time";
  ASSERT_EQ(a->events.size(), 2u);
  // The file lists 0.5 before 0.25; after sorting, the event at 0.25 with its own "tap" comes
  // first. The one at 0.5 has no string and takes "thud" from the declaration.
  EXPECT_EQ(a->events[0].stringValue, "tap") << "sorted by time, own string";
  EXPECT_EQ(a->events[1].stringValue, "thud") << "the declared default";
  // "b" has no keys at all, so its length rests on the stated duration.
  EXPECT_FLOAT_EQ(d->FindAnimation("b")->duration, 2);
}

// Each bad file must give no data and one exact message, so a reworded message in the reader has
// to be changed here too.
TEST(SkeletonData, BadFilesNameWhatIsWrong) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A message is the file name, the path to the member at fault and what was expected there. List
  // entries are named by index from 0: in the case with two pieces the first is valid, so the zero
  // width of the second is reported as pieces[1]. The curve message spells out every accepted
  // name, so a new curve changes that text.
  const Case cases[] = {
      {"{", "x.skel.json: not valid JSON"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "x.skel.json: bones.a.parent: no bone 'b' before it"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "x.skel.json: bones.a: a second bone of that name"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "x.skel.json: bones.a.x: expects a number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
       "x.skel.json: slots.s.bone: no bone 'b'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "p"}]})",
       "x.skel.json: slots.s.attachment: no attachment 'p' for that slot"},
      {R"({"attachments": {"s": {}}})", "x.skel.json: attachments.s: no slot 's'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "attachments": {"s": {"p": {"size": [1, 2]}}}})",
       "x.skel.json: attachments.s.p: expects {\"picture\": ...} or {\"triangles\": ...}"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "attachments": {"s": {"p": {"triangles": []}}}})",
       "x.skel.json: attachments.s.p.triangles: expects a list of triangles"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "attachments": {"s": {"p": {"triangles": [[0, 0, 1, 0, 1]]}}}})",
       "x.skel.json: attachments.s.p.triangles[0]: expects [x, y, x, y, x, y]"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "attachments": {"s": {"p": {"triangles": [[0, 0, 1, 0, 1, 1]], "color": "#12"}}}})",
       "x.skel.json: attachments.s.p.color: expects a colour \"#rrggbb[aa]\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "attachments": {"s": {"p": {"picture": "x.svg", "pieces": []}}}})",
       "x.skel.json: attachments.s.p.pieces: expects a list of pieces"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "attachments": {"s": {"p": {"picture": "x.svg", "pieces": [[0, 0, 0, 1, 1, 2]]}}}})",
       "x.skel.json: attachments.s.p.pieces[0]: expects [x, y, rotation, left, top, width, height]"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "attachments": {"s": {"p": {"picture": "x.svg", "pieces": [[0, 0, 0, 1, 1, 2, 2], [0, 0, 0, 1, 1, 0, 2]]}}}})",
       "x.skel.json: attachments.s.p.pieces[1]: expects a rectangle inside the picture"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "attachments": {"s": {"p": {"picture": "x.svg", "pieces": [[0, 0, 0, -1, 0, 2, 2]]}}}})",
       "x.skel.json: attachments.s.p.pieces[0]: expects a rectangle inside the picture"},
      {R"({"animations": {"w": {"bones": {"leg": {"rotate": []}}}}})",
       "x.skel.json: animations.w.bones.leg: no bone 'leg'"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"spin": []}}}}})",
       "x.skel.json: animations.w.bones.a.spin: expects rotate, translate or scale"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bouncy"}]}}}}})",
       "x.skel.json: animations.w.bones.a.rotate[0].curve: expects linear, stepped, inQuad, outQuad, inOutQuad, "
       "inSine, "
       "outSine, inOutSine, outBack or outBounce"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "x.skel.json: animations.w.bones.a.rotate[1].time: keys must be in time order"},
      {R"({"animations": {"w": {"events": [{"time": 0, "name": "boom"}]}}})",
       "x.skel.json: animations.w.events[0].name: no event 'boom' under \"events\""},
      {R"({"animations": {"w": {"duration": -1}}})", "x.skel.json: animations.w.duration: must not be negative"},
      {R"({"animations": {"w": {}}, "mixes": [{"from": "w", "to": "v"}]})", "x.skel.json: mixes[0]: no animation 'v'"},
  };
  for (const Case& c : cases) {
    // A new string per case, so no message can be left over from the case before.
    std::string error;
    EXPECT_EQ(SkeletonData::FromJson(c.json, "x.skel.json", &error), nullptr) << c.json;
    EXPECT_EQ(error, c.message) << c.json;
  }
}

// Follows two nodes from one template, one with its data file and one without: the missing file is
// logged, yet the template still loads and both nodes are made.
TEST(SkeletonData, TemplatesLoadTheirDataAndMissingDataOnlyDrawsNothing) {
  test::ExpectErrorLines();
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/Spine");
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before anything loads it.
  std::ofstream(dir.Path() + "/Spine/box.skel.json") << R"({"bones": [{"name": "root"}],
      "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}], "animations": {"idle": {"duration": 1}}})";
  // The temporary folder is the assets folder here, so "Spine/box.skel.json" in the template means
  // the file just written.
  test::Harness h(test::Harness::Options{.installGame = false, .assetsDir = dir.Path()});
  // The template names its component by the text "SkeletonGraphic", so the type is registered
  // before the template is read.
  SkeletonGraphic::Register();
  // Has to exist before the template is read, as the error about the missing file is expected
  // before anything is instantiated.
  LogCapture log;
  std::string error;
  auto prefab = Prefab::FromJson(R"({"name": "Root", "children": [
      {"name": "Box", "rect": {"size": [100, 100]}, "components": [{"type": "SkeletonGraphic", "skeletonData": "Spine/box.skel.json",
        "startingAnimation": "idle", "startingLoop": true, "timeScale": 2, "color": "#ff0000"}]},
      {"name": "Lost", "components": [{"type": "SkeletonGraphic", "skeletonData": "Spine/lost.skel.json"}]}]})",
                                 "Root.prefab.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  EXPECT_TRUE(log.Has(LogLevel::Error, "skeleton data not found: Spine/lost.skel.json"));
  Node* root = prefab->Instantiate();
  auto* box = root->Find("Box")->GetComponent<SkeletonGraphic>();
  EXPECT_EQ(box->AnimationState()->ToString(), "idle");
  EXPECT_FLOAT_EQ(box->timeScale, 2);
  EXPECT_EQ(box->color(), Color(1, 0, 0));
  EXPECT_FALSE(box->raycastTarget) << "skeletons let touches through unless asked";
  h.Wait(0.5);
  // Half a second at timeScale 2 gives 0.5 * 2 = 1.0 on the track.
  EXPECT_NEAR(box->AnimationState()->GetCurrent(0)->TrackTime(), 1.0f, 0.05f) << "twice as fast";
  auto* lost = root->Find("Lost")->GetComponent<SkeletonGraphic>();
  // Without data the component stays on its node but has no animation state and adds no drawing
  // child. Code that reads the state must therefore allow for null.
  EXPECT_EQ(lost->AnimationState(), nullptr);
  EXPECT_EQ(lost->GetNode()->Find("[Skeleton]"), nullptr);

  // A copy of a shown skeleton reuses the copied drawing nodes instead of adding more.
  Node* copy = Node::Instantiate(root->Find("Box"), root);
  // Gives the copy a frame to set itself up before its nodes are counted.
  h.Frames(1);
  Node* slots = copy->Find("[Skeleton]");
  ASSERT_NE(slots, nullptr);
  // A second child here would mean that the copy built a new "[Skeleton]" beside the copied one.
  EXPECT_EQ(copy->ChildCount(), 1);
  // One drawing node for each of the slots "a" and "b".
  EXPECT_EQ(slots->ChildCount(), 2);
  // The copy has an animation state of its own, so playing something on one does not change the
  // other.
  EXPECT_NE(copy->GetComponent<SkeletonGraphic>()->AnimationState(), box->AnimationState());
  EXPECT_EQ(root->Find("Box/[Skeleton]")->ChildCount(), 2);
}

}  // namespace
}  // namespace vz
