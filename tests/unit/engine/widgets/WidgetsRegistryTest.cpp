// Widgets in node templates: every field lands whatever order it comes in, references
// follow copies, and bad values are errors that name the file, node and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "engine/widgets/Widgets.h"
#include "support/TestSupport.h"

namespace vz::test {
namespace {

// Checks how widgets are read from JSON node templates, both when the fields are good and when
// they are not. The fixture writes a small picture into a temporary asset folder, starts the
// harness on that folder and registers the widget types, which has to happen before a template
// naming them is loaded. One test loads a template covering the widgets, makes a copy, runs a
// frame and compares the copy's fields and references, looking back at the template to see that it
// kept its own state. The other feeds in broken components and compares the whole error text.
class WidgetsRegistryTest : public ::testing::Test {
 protected:
  // Building h_ calls MakeAssets, so the picture is on disk before the harness starts with that
  // folder.
  WidgetsRegistryTest() : h_(MakeAssets(dir_)) { RegisterEngineWidgets(); }
  static Harness::Options MakeAssets(const TempDir& dir) {
    std::filesystem::create_directories(dir.Path() + "/Images");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The 120 x 80 size matters: the native size checks are worked out from it.
    std::ofstream(dir.Path() + "/Images/box.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
                                                     "<rect width='120' height='80' fill='#ffffff'/></svg>";
    return {.installGame = false, .assetsDir = dir.Path()};
  }
  // Gives null and fills error when the template is bad; both tests rely on this. The path passed
  // here is the one the expected messages in kBadCases begin with.
  std::shared_ptr<Prefab> Load(const std::string& json, std::string* error) {
    return Prefab::FromJson(json, "Views/W.prefab.json", error);
  }
  // Must stay declared before h_: members are built in declaration order and h_ is built from this
  // folder's path. Destruction runs the other way, so the harness goes before the folder object.
  TempDir dir_;
  Harness h_;
};

// Node references are paths from the root, not from the node that holds them: the toggle A names
// its mark as Toggles/A/Mark. Some point at nodes that come later, as View does with Bar, so they
// can't be resolved while reading straight down. The slider gives its value before its limits on
// purpose. Enumerations appear both as names and as numbers.
constexpr const char* kAll = R"({
 "name": "Root", "rect": {"size": [1080, 1920]},
 "components": [
   {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1},
   {"type": "Canvas", "sortingOrder": 3},
   {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false, "interactable": false}],
 "children": [
   {"name": "Pic", "components": [{"type": "Image", "sprite": "Images/box.svg", "nativeSize": true, "imageType": "Filled",
     "fillMethod": 1, "fillAmount": 0.5, "fillOrigin": 1, "fillClockwise": false, "preserveAspect": true,
     "raycastTarget": false, "color": "#00ff00", "border": [1, 2, 3, 4]}]},
   {"name": "Raw", "components": [{"type": "RawImage", "texture": "Images/box.svg", "uvRect": [0, 0, 2, 3],
     "color": [1, 0, 0, 1], "nativeSize": true}]},
   {"name": "Label", "components": [{"type": "Text", "text": "你好", "fontSize": 30, "alignment": "MiddleCenter",
     "supportRichText": false, "lineSpacing": 1.5, "wrap": false, "raycastTarget": false, "color": "#0000ff"}]},
   {"name": "Mask", "components": [{"type": "RectMask2D"}]},
   {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "interactable": false, "transition": "None",
     "colors": {"pressedColor": "#808080", "fadeDuration": 0}, "targetGraphic": "Pic",
     "onClick": [{"call": "Toggle.SetIsOn", "node": "Toggles/B", "arg": true}]}]},
   {"name": "Toggles", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}], "children": [
     {"name": "A", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "Toggles", "graphic": "Toggles/A/Mark"}],
      "children": [{"name": "Mark", "components": [{"type": "Image"}]}]},
     {"name": "B", "components": [{"type": "Image"}, {"type": "Toggle", "group": "Toggles"}]}]},
   {"name": "Slider", "components": [{"type": "Slider", "wholeNumbers": true, "value": 7.4, "minValue": 5, "maxValue": 10,
     "direction": "TopToBottom", "fillRect": "Slider/Fill", "handleRect": "Slider/Handle"}],
    "children": [{"name": "Fill"}, {"name": "Handle"}]},
   {"name": "View", "components": [{"type": "ScrollRect", "content": "View/Content", "viewport": "View", "horizontal": false,
     "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
     "verticalScrollbar": "Bar", "verticalScrollbarVisibility": "AutoHide"}],
    "children": [{"name": "Content", "components": [
      {"type": "VerticalLayoutGroup", "padding": {"left": 1, "top": 2}, "spacing": 4, "childAlignment": 4,
       "childControlWidth": false, "childControlHeight": false, "childForceExpandWidth": false, "childForceExpandHeight": false},
      {"type": "ContentSizeFitter", "horizontalFit": "MinSize", "verticalFit": "PreferredSize"}],
     "children": [{"name": "Row", "components": [{"type": "LayoutElement", "ignoreLayout": true, "minWidth": 1, "minHeight": 2,
       "preferredWidth": 3, "preferredHeight": 4, "flexibleWidth": 5, "flexibleHeight": 6}]}]}]},
   {"name": "Bar", "components": [{"type": "Scrollbar", "handleRect": "Bar/Handle", "direction": "BottomToTop",
     "numberOfSteps": 3, "value": 0.4, "size": 0.3}], "children": [{"name": "Handle"}]}
 ]})";

// Loads kAll once, copies it, and then goes through the copy node by node. The widgets found early
// on, such as pic, a and b, are reused further down to prove that references between nodes lead to
// the copy's own components.
TEST_F(WidgetsRegistryTest, EveryFieldLandsAndCopiesPointAtTheirOwnParts) {
  std::string error;
  auto p = Load(kAll, &error);
  // Stops the test here with the loader's message, since everything below uses the template.
  ASSERT_NE(p, nullptr) << error;
  Node* root = p->Instantiate();
  // Lets the widgets update once; the scrollbar's size checked further down depends on it.
  h_.Frames(1);

  auto* scaler = root->GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution, (Vec2{720, 1280}));
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);
  auto* cg = root->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(cg->alpha, 0.5f);
  EXPECT_FALSE(cg->blocksRaycasts);
  EXPECT_FALSE(cg->interactable);

  auto* pic = root->Find("Pic")->GetComponent<Image>();
  EXPECT_EQ(root->Find("Pic")->SizeDelta(), (Vec2{120, 80})) << "native size, after the sprite came in";
  EXPECT_EQ(pic->type, Image::Type::Filled);
  // The template gives the number 1 here, while imageType above is given by name; both forms have
  // to work.
  EXPECT_EQ(pic->fillMethod, Image::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(pic->fillAmount(), 0.5f);
  EXPECT_EQ(pic->fillOrigin, 1);
  EXPECT_FALSE(pic->fillClockwise);
  EXPECT_TRUE(pic->preserveAspect);
  EXPECT_FALSE(pic->raycastTarget);
  EXPECT_EQ(pic->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(pic->sprite().address, "Images/box.svg");
  // The border list has the top last, so [1, 2, 3, 4] gives 4.
  EXPECT_EQ(pic->sprite().borderTop, 4);

  auto* raw = root->Find("Raw")->GetComponent<RawImage>();
  EXPECT_NE(raw->texture(), nullptr);
  EXPECT_EQ(raw->uvRect(), (RawImage::UVRect{0, 0, 2, 3}));
  // The native size of a raw image counts the repeats in uvRect: 120 * 2 = 240 wide and 80 * 3 =
  // 240 high.
  EXPECT_EQ(root->Find("Raw")->SizeDelta(), (Vec2{240, 240}));

  auto* label = root->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "你好");
  EXPECT_EQ(label->fontSize(), 30);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label->supportRichText);
  EXPECT_FLOAT_EQ(label->lineSpacing, 1.5f);
  EXPECT_FALSE(label->wrap);
  EXPECT_EQ(label->color(), (Color{0, 0, 1, 1}));
  EXPECT_NE(root->Find("Mask")->GetComponent<RectMask2D>(), nullptr);

  auto* button = root->Find("Button")->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->transition, Selectable::Transition::None);
  // Hex 80 is 128, so #808080 is 128 in each channel.
  EXPECT_EQ(button->colors.pressedColor, Color::Rgb8(128, 128, 128));
  EXPECT_EQ(button->colors.fadeDuration, 0);
  EXPECT_EQ(button->targetGraphic, pic) << "a copy's reference points into the copy";

  auto* group = root->Find("Toggles")->GetComponent<ToggleGroup>();
  auto* a = root->Find("Toggles/A")->GetComponent<Toggle>();
  auto* b = root->Find("Toggles/B")->GetComponent<Toggle>();
  EXPECT_TRUE(group->allowSwitchOff);
  EXPECT_EQ(a->group(), group);
  EXPECT_EQ(b->group(), group);
  EXPECT_EQ(a->graphic, root->Find("Toggles/A/Mark")->GetComponent<Image>());
  EXPECT_TRUE(a->isOn());
  // The template's click handler reaches the copy's own toggle.
  button->onClick.Invoke();
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(a->graphic->Enabled());
  // B in the template has to stay off: a handler still bound to the template's node would have
  // switched this one instead of the copy's.
  EXPECT_FALSE(p->Root()->Find("Toggles/B")->GetComponent<Toggle>()->isOn()) << "the template is untouched";

  auto* slider = root->Find("Slider")->GetComponent<Slider>();
  // The template lists 7.4 ahead of the limits 5 and 10. Applied in that order, the value would be
  // held to the limits in force before them and lost; applied last, it stays in range and rounds
  // to 7.
  EXPECT_FLOAT_EQ(slider->value(), 7) << "the value is read after the limits and rounded";
  EXPECT_EQ(slider->direction, Slider::Direction::TopToBottom);
  EXPECT_EQ(slider->fillRect, root->Find("Slider/Fill"));
  EXPECT_EQ(slider->handleRect, root->Find("Slider/Handle"));

  auto* scroll = root->Find("View")->GetComponent<ScrollRect>();
  auto* bar = root->Find("Bar")->GetComponent<Scrollbar>();
  EXPECT_EQ(scroll->content, root->Find("View/Content"));
  EXPECT_EQ(scroll->viewport, root->Find("View"));
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_FLOAT_EQ(scroll->elasticity, 0.2f);
  EXPECT_FALSE(scroll->inertia);
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.5f);
  // Bar comes after View in the template, so this also covers a reference to a node further down.
  EXPECT_EQ(scroll->verticalScrollbar(), bar);
  EXPECT_EQ(scroll->verticalScrollbarVisibility, ScrollRect::ScrollbarVisibility::AutoHide);
  EXPECT_EQ(bar->handleRect, root->Find("Bar/Handle"));
  EXPECT_EQ(bar->direction, Scrollbar::Direction::BottomToTop);
  EXPECT_EQ(bar->numberOfSteps, 3);
  // The template's bar still has the 0.3 it was given, which shows that the field was read. The
  // copy's bar can't show that, because its scroll view has set the size to 1 by the end of the
  // frame.
  EXPECT_FLOAT_EQ(p->Root()->Find("Bar")->GetComponent<Scrollbar>()->size(), 0.3f)
      << "the copy's follows its scroll view";
  EXPECT_FLOAT_EQ(bar->size(), 1.0f);

  auto* vlg = root->Find("View/Content")->GetComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. The template names only left and top, and the sides it
  // leaves out are 0.
  EXPECT_EQ(vlg->padding, (RectOffset{1, 0, 2, 0}));
  EXPECT_FLOAT_EQ(vlg->spacing, 4);
  // Given as the number 4 in the template.
  EXPECT_EQ(vlg->childAlignment, TextAnchor::MiddleCenter);
  // One check for four flags: it fails if even one of them is true.
  EXPECT_FALSE(vlg->childControlWidth || vlg->childControlHeight || vlg->childForceExpandWidth ||
               vlg->childForceExpandHeight);
  auto* fit = root->Find("View/Content")->GetComponent<ContentSizeFitter>();
  EXPECT_EQ(fit->horizontalFit, ContentSizeFitter::FitMode::MinSize);
  EXPECT_EQ(fit->verticalFit, ContentSizeFitter::FitMode::PreferredSize);
  auto* le = root->Find("View/Content/Row")->GetComponent<LayoutElement>();
  EXPECT_TRUE(le->ignoreLayout);
  // The six numbers all differ, so a field stored in its neighbour's place would show up as a
  // mismatch.
  EXPECT_EQ((std::vector<float>{le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight, le->flexibleWidth,
                                le->flexibleHeight}),
            (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

struct BadCase {
  const char* name;
  const char* components;  // the components of node "Pic" under the root
  // The full text, compared exactly: file, node, component and field, then the reason. Changing
  // the wording in the loader means changing it here.
  const char* message;
};

// Each row breaks one thing. Movement type 3 is the first number past Clamped (2), and font size 0
// is just under the smallest allowed. The two group rows differ in how far the lookup gets: 'Nope'
// finds no node, while 'Pic' finds the toggle's own node, which holds no ToggleGroup.
const BadCase kBadCases[] = {
    {"unknown enumeration name", R"([{"type": "Image", "imageType": "Tiled"}])",
     "Views/W.prefab.json: Pic: Image.imageType: expects one of Simple (0), Sliced (1), Filled (2)"},
    {"enumeration number out of range", R"([{"type": "ScrollRect", "movementType": 3}])",
     "Views/W.prefab.json: Pic: ScrollRect.movementType: expects one of Unrestricted (0), Elastic (1), Clamped (2)"},
    {"unknown colour block member", R"([{"type": "Button", "colors": {"hoverColor": "#ffffff"}}])",
     "Views/W.prefab.json: Pic: Button.colors: hoverColor: unknown member"},
    {"group path to nothing", R"([{"type": "Toggle", "group": "Nope"}])",
     "Views/W.prefab.json: Pic: Toggle.group: no node at 'Nope'"},
    {"group path to a node without a group", R"([{"type": "Toggle", "group": "Pic"}])",
     "Views/W.prefab.json: Pic: Toggle.group: no ToggleGroup at 'Pic'"},
    {"font size of nothing", R"([{"type": "Text", "fontSize": 0}])",
     "Views/W.prefab.json: Pic: Text.fontSize: expects a whole number above 0"},
    {"texture rectangle short of a number", R"([{"type": "RawImage", "uvRect": [0, 0, 1]}])",
     "Views/W.prefab.json: Pic: RawImage.uvRect: expects [x, y, width, height]"},
    {"padding with a stray side", R"([{"type": "VerticalLayoutGroup", "padding": {"middle": 3}}])",
     "Views/W.prefab.json: Pic: VerticalLayoutGroup.padding: expects left, right, top and bottom numbers, not "
     "'middle'"},
    {"slider value that is no number", R"([{"type": "Slider", "value": "half"}])",
     "Views/W.prefab.json: Pic: Slider.value: expects a number"},
};

TEST_F(WidgetsRegistryTest, BadFieldsAreClearErrors) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.name);
    // The case's text is placed in as the whole value of "components", so it has to be a complete
    // JSON array; the closing part ends Pic, the children list and the root.
    std::string json =
        std::string(R"({"name": "Root", "children": [{"name": "Pic", "components": )") + c.components + "}]}";
    // Made anew for each case, so a message left from the one before can't satisfy the check.
    std::string error;
    // A single bad field must fail the whole load, not give a template without that field.
    EXPECT_EQ(Load(json, &error), nullptr);
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace vz::test
