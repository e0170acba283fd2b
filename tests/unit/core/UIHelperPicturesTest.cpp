// Pictures put on images by address, item frames by rank, and labels sized to their text.

#include <gtest/gtest.h>

#include <string>

#include "core/ImageExtensions.h"
#include "core/UIHelper.h"
#include "engine/foundation/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Checks that a picture asked for by address reaches its Image in a later frame, that a rank picks
// the item frame, and that a label takes its preferred size after a delay. Each test builds its
// nodes on the fixture's harness, calls a helper, steps frames through h_ and then reads the
// sprite, the node's size or the log. Nothing has changed right after the call, so a result can be
// read only once the frames have run.
class PictureHelpersTest : public ::testing::Test {
 protected:
  Image* MakeImage() {
    Node* n = Node::Create("picture");
    // A known starting size: the case without the native size must still read 10 by 10 after the
    // picture has come.
    n->SetSizeDelta({10, 10});
    return n->AddComponent<Image>();
  }
  test::Harness h_;
};

TEST_F(PictureHelpersTest, SetImageByAddress) {
  struct Case {
    const char* name;
    std::string path;
    bool native;
    const char* address;  ///< what the image shows after; null: unchanged
  } cases[] = {
      {"no extension: the SVG where no PNG is", "Images/ui/star", true, "Images/ui/star.svg"},
      {"an extension is kept", "Images/ui/icon_coin.svg", true, "Images/ui/icon_coin.svg"},
      {"without the native size", "Images/ui/star", false, "Images/ui/star.svg"},
      {"a missing picture", "Images/ui/no_such_picture", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* img = MakeImage();
    int calls = 0;
    // The capture stands before the call, so it holds what is logged both in the call and in the
    // frames after it.
    LogCapture log;
    UIHelper::SetImage(img, c.path, c.native, [&] { ++calls; });
    EXPECT_EQ(img->sprite().address, "") << "the picture comes in a later frame";
    h_.Frames(2);
    if (!c.address) {
      EXPECT_EQ(img->sprite().texture, nullptr);
      // The callback tells of success only: a missing picture gives a log line and no call.
      EXPECT_EQ(calls, 0);
      EXPECT_TRUE(log.Contains("no picture at Images/ui/no_such_picture"));
      continue;
    }
    EXPECT_EQ(img->sprite().address, c.address);
    ASSERT_NE(img->sprite().texture, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(img->GetNode()->RectSize(), (c.native ? img->sprite().Size() : Vec2{10, 10}));
  }
}

TEST_F(PictureHelpersTest, AnImageGoneBeforeThePictureCameIsLeftAlone) {
  Image* img = MakeImage();
  int calls = 0;
  ImageExtensions::SetImage(img, "Images/ui/star", true, [&] { ++calls; });
  // No frame has run since the request, so the image is gone by the time its picture would come,
  // and the callback must stay silent too.
  Node::Destroy(img->GetNode());
  h_.Frames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(PictureHelpersTest, ItemFrameByRank) {
  // Runs from 0 to one past kMaxRank, so the nearest bad rank on either side is tried along with
  // the good ones.
  for (int rank = 0; rank <= ImageExtensions::kMaxRank + 1; ++rank) {
    SCOPED_TRACE(rank);
    Image* img = MakeImage();
    LogCapture log;
    ImageExtensions::SetItemBgByRank(img, rank, false);
    h_.Frames(2);
    bool framed = rank >= 1 && rank <= ImageExtensions::kMaxRank;
    // Rank 1 gives rank_bg_1.svg; a rank out of range leaves the address empty and logs a message
    // instead.
    EXPECT_EQ(img->sprite().address, framed ? "Images/ui/rank_bg_" + std::to_string(rank) + ".svg" : "");
    EXPECT_EQ(framed, img->sprite().texture != nullptr);
    EXPECT_EQ(log.Contains("no frame for rank"), !framed);
  }
}

TEST_F(PictureHelpersTest, LabelsTakeTheirPreferredSizeLater) {
  struct Case {
    const char* name;
    bool asGraphic;  ///< the other form: any label graphic, in the next pass
    bool width, height;
    int framesBefore;  ///< frames that still see the old size
  } cases[] = {
      {"text, both sides", false, true, true, 5},
      {"text, width only", false, true, false, 5},
      {"text, height only", false, false, true, 5},
      {"another label, both sides", true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::Create("label");
    n->SetSizeDelta({40, 30});
    Text* t = n->AddComponent<Text>();
    t->SetText("打工人的奇妙一天 and more");
    const Vec2 want = t->PreferredSize();
    // The text must be wider than the starting 40, or a width that was set could not be told from
    // one left alone.
    ASSERT_GT(want.x, 40);
    // The static type picks the overload: the cast sends the same Text through the form for any
    // Graphic.
    if (c.asGraphic)
      UIHelper::TextPreferredSize(static_cast<Graphic*>(t), c.width, c.height);
    else
      UIHelper::TextPreferredSize(t, c.width, c.height);
    // A Text keeps its old size through 5 frames and has the new one by the ninth; a Graphic has
    // it after a single frame.
    h_.Frames(c.framesBefore);
    EXPECT_EQ(n->RectSize(), (Vec2{40, 30}));
    h_.Frames(c.asGraphic ? 1 : 4);  // 0.1 s: the scheduler's passes of the seventh or eighth frame
    // A side that was not asked for keeps its 40 or 30.
    EXPECT_EQ(n->RectSize(), (Vec2{c.width ? want.x : 40, c.height ? want.y : 30}));
  }
}

}  // namespace
}  // namespace vz
