/*
 * Tells the component registry which names a template may use for the engine's graphics, controls
 * and layout components, and how the JSON value of each field reaches the component. Plain members
 * are bound directly, while values that need a check, a setter or a conversion go through small
 * reader functions built by the helpers at the top. A reader returns an empty string on success
 * and otherwise a text saying what it expected. Work that depends on other fields or on other
 * nodes is put off through the PrefabContext, so fields may come in any order.
 */
#include "engine/widgets/Widgets.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/JsonRead.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace vz {
namespace {
using json = nlohmann::json;
using Registry = ComponentRegistry;
using Names = std::vector<std::string>;

/// An enumeration by name or by number, checked against the names.
std::string ReadEnum(const json& j, const Names& names, int& out) {
  // A number outside the list, or one that does not read as a 32-bit integer, falls through to the
  // error below, as does a name with different capitals. The output is written only on a match.
  if (int32_t v = -1; j.is_number() && JsonRead::Value(j, v).empty()) {
    if (v >= 0 && v < static_cast<int>(names.size())) {
      out = v;
      return {};
    }
  } else if (j.is_string()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (j.get<std::string>() == names[i]) {
        out = static_cast<int>(i);
        return {};
      }
  }
  std::string list;
  // For the fit modes this reads "Unconstrained (0), MinSize (1), PreferredSize (2)", so the
  // message shows both accepted forms.
  for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i] + " (" + std::to_string(i) + ")";
  return "expects one of " + list;
}

// Builds a reader for an enumeration member. The position in the list is cast straight to the
// enumeration, so the names must stand in the order of its values; a name inserted in the wrong
// place would silently select another value. The reader holds its own copy of the list, which lets
// callers pass a temporary one.
template <class T, class E>
std::function<std::string(T&, const json&, PrefabContext&)> EnumField(E T::*member, Names names) {
  return [member, names](T& c, const json& j, PrefabContext&) -> std::string {
    int v = 0;
    std::string e = ReadEnum(j, names, v);
    if (e.empty()) c.*member = static_cast<E>(v);
    return e;
  };
}

/// A value read with the registry's readers and handed to a setter.
template <class T, class V>
std::function<std::string(T&, const json&, PrefabContext&)> Setter(std::function<void(T&, V)> set) {
  // The setter runs only after a successful read, so a bad value leaves the component as it was.
  // Use this instead of a plain field where assigning the member would skip work the setter does.
  return [set](T& c, const json& j, PrefabContext&) -> std::string {
    V v{};
    std::string e = Registry::ReadValue(j, v);
    if (e.empty()) set(c, v);
    return e;
  };
}

/// A reference handed to a setter once the whole template exists: "path" or
/// {"path": "...", "component": "Name"}; null clears it.
template <class R, class T>
std::function<std::string(T&, const json&, PrefabContext&)> RefSetter(const char* field,
                                                                      std::function<void(T&, R*)> set) {
  // Built once at registration and copied into the reader, so that a message about a reference
  // names the type and field it belongs to.
  std::string where = std::string(T::StaticTypeName()) + "." + field + ": ";
  return [set, where](T& c, const json& j, PrefabContext& ctx) -> std::string {
    // The callback keeps this address until the reference is resolved, so the component must
    // neither move nor be destroyed before then.
    T* self = &c;
    return Registry::ReadReference<R>(
        j, ctx, [self, set](R* r) { set(*self, r); }, where);
  };
}

/// Colour and touch catching, shared by every graphic.
template <class T>
void GraphicFields(Registry::Entry<T>& e) {
  // Each graphic is registered under its own type, so the two shared fields are added by a
  // template instead of through a common base entry. A type passed here must offer SetColor and
  // raycastTarget.
  e.Custom("color", Setter<T, Color>([](T& g, Color c) { g.SetColor(c); }))
      .Custom("raycastTarget", Setter<T, bool>([](T& g, bool b) { g.raycastTarget = b; }));
}

/// Resizes to the picture once every field is in, so the order of fields does not matter.
template <class T>
std::function<std::string(T&, const json&, PrefabContext&)> NativeSizeField() {
  return [](T& g, const json& j, PrefabContext& ctx) -> std::string {
    // Acts as a command more than a stored field: true asks for one resize, while false is
    // accepted and does nothing.
    if (!j.is_boolean()) return "expects true or false";
    if (j.get<bool>()) {
      T* self = &g;
      ctx.Later([self]() -> std::string {
        self->SetNativeSize();
        return {};
      });
    }
    return {};
  };
}

// Registers what draws, together with the canvas components around it. The strings are the words
// templates are written in, so changing one breaks the templates that use it even though the code
// still compiles.
void RegisterGraphics() {
  auto image = Registry::Register<Image>("Image");
  GraphicFields(image);
  image
      .Custom("sprite",
              [](Image& i, const json& j, PrefabContext&) -> std::string {
                // Null and an empty address both clear the picture by storing a default sprite
                // record, which also drops any borders set before.
                if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                  i.SetSprite(Sprite{});
                  return {};
                }
                if (!j.is_string()) return "expects a picture address";
                i.SetSpriteAddress(j.get<std::string>());
                return {};
              })
      .Custom("border",
              [](Image& i, const json& j, PrefabContext& ctx) -> std::string {
                std::vector<float> b;
                // The count is checked now, because the delayed step below indexes four entries.
                // The order goes round from the left: [4, 8, 6, 12] means 4 left, 8 bottom, 6
                // right and 12 top. The padding of a layout group uses another order.
                if (!Registry::ReadValue(j, b).empty() || b.size() != 4) return "expects [left, bottom, right, top]";
                Image* self = &i;
                // After the sprite, which replaces the whole sprite record.
                ctx.Later([self, b]() -> std::string {
                  // Works on a copy of the record and hands it back whole, so the picture set by
                  // the sprite field is kept and only the four borders change.
                  Sprite s = self->sprite();
                  s.borderLeft = b[0];
                  s.borderBottom = b[1];
                  s.borderRight = b[2];
                  s.borderTop = b[3];
                  self->SetSprite(s);
                  return {};
                });
                return {};
              })
      // "type" names the component in a template, so the picture's type goes by another name.
      .Custom("imageType", EnumField(&Image::type, {"Simple", "Sliced", "Filled"}))
      .Custom("fillMethod", EnumField(&Image::fillMethod, {"Horizontal", "Vertical", "Radial360"}))
      .Field("fillOrigin", &Image::fillOrigin)
      .Custom("fillAmount", Setter<Image, float>([](Image& i, float v) { i.SetFillAmount(v); }))
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Custom("nativeSize", NativeSizeField<Image>());

  auto raw = Registry::Register<RawImage>("RawImage");
  GraphicFields(raw);
  raw.Custom("texture",
             [](RawImage& r, const json& j, PrefabContext&) -> std::string {
               // As with the sprite of an Image, null or an empty address clears the texture and
               // is not an error.
               if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                 r.SetTexture(nullptr);
                 return {};
               }
               if (!j.is_string()) return "expects a picture address";
               r.SetTexture(Texture::LoadCached(j.get<std::string>()));
               return {};
             })
      .Custom("uvRect",
              [](RawImage& r, const json& j, PrefabContext&) -> std::string {
                std::vector<float> v;
                // The count check guards the indexing below. A rectangle of [0, 0, 0.5, 1] has its
                // corner at the origin, a width of 0.5 and a height of 1.
                if (!Registry::ReadValue(j, v).empty() || v.size() != 4) return "expects [x, y, width, height]";
                r.SetUVRect({v[0], v[1], v[2], v[3]});
                return {};
              })
      .Custom("nativeSize", NativeSizeField<RawImage>());

  auto text = Registry::Register<Text>("Text");
  GraphicFields(text);
  text.Custom("text", Setter<Text, std::string>([](Text& t, std::string s) { t.SetText(std::move(s)); }))
      .Custom("fontSize",
              [](Text& t, const json& j, PrefabContext&) -> std::string {
                int32_t size = 0;
                // Read as an integer and not through the plain setter helper, so that 0 and
                // negative sizes are refused here with a message before they reach the text.
                if (!JsonRead::Value(j, size).empty() || size <= 0) return "expects a whole number above 0";
                t.SetFontSize(size);
                return {};
              })
      .Custom("alignment",
              EnumField(&Text::alignment, {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}))
      .Field("supportRichText", &Text::supportRichText)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("wrap", &Text::wrap);

  Registry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  Registry::Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  Registry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable);
  // Has no fields to set, but needs an entry for templates to be able to name it.
  Registry::Register<RectMask2D>("RectMask2D");
}

// Shared by Slider and Scrollbar, whose direction is cast from the position in this list.
// Reordering the entries would turn the controls of existing templates round, since numbers are
// accepted as well as names.
const Names kDirections = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

// Selectable is registered ahead of the four controls that name it as their base. Fields common to
// all of them belong in its entry; only what a control adds itself goes in its own.
void RegisterControls() {
  Registry::Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Ref("targetGraphic", &Selectable::targetGraphic)
      .Custom("transition", EnumField(&Selectable::transition, {"None", "ColorTint"}))
      .Custom("colors", [](Selectable& s, const json& j, PrefabContext&) -> std::string {
        if (!j.is_object())
          return "expects {\"normalColor\", \"pressedColor\", \"disabledColor\", \"colorMultiplier\", "
                 "\"fadeDuration\"}";
        // Changes are collected in a copy, starting from the current colours. Members left out
        // keep their value, so {"fadeDuration": 0} changes just the fade, and an error in any
        // member leaves the component untouched.
        ColorBlock c = s.colors;
        for (auto& [key, value] : j.items()) {
          std::string e;
          if (key == "normalColor") {
            e = Registry::ReadValue(value, c.normalColor);
          } else if (key == "pressedColor") {
            e = Registry::ReadValue(value, c.pressedColor);
          } else if (key == "disabledColor") {
            e = Registry::ReadValue(value, c.disabledColor);
          } else if (key == "colorMultiplier") {
            e = Registry::ReadValue(value, c.colorMultiplier);
          } else if (key == "fadeDuration") {
            e = Registry::ReadValue(value, c.fadeDuration);
          } else {
            e = "unknown member";
          }
          // The first bad member ends the reading, and its key is put in front of the message, as
          // in "tint: unknown member".
          if (!e.empty()) return key + ": " + e;
        }
        s.colors = c;
        return {};
      });

  Registry::Register<Button>("Button").Base<Selectable>().Event("onClick", &Button::onClick);

  // The starting state is set without notifying, so loading a template does not look like a change
  // to that toggle's listeners. Joining the group waits for the reference; an active toggle that
  // is on then turns the others off, and that does announce on them.
  Registry::Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Custom("isOn", Setter<Toggle, bool>([](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); }))
      .Ref("graphic", &Toggle::graphic)
      .Custom("group", RefSetter<ToggleGroup, Toggle>("group", [](Toggle& t, ToggleGroup* g) { t.SetGroup(g); }))
      .Event("onValueChanged", &Toggle::onValueChanged)
      .Event("onClick", &Toggle::onClick)
      .Handler("SetIsOn", &Toggle::SetIsOn);
  // Members are not listed here: each toggle names its group, and SetGroup adds it to the group's
  // list.
  Registry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  Registry::Register<Slider>("Slider")
      .Base<Selectable>()
      .Ref("fillRect", &Slider::fillRect)
      .Ref("handleRect", &Slider::handleRect)
      .Custom("direction", EnumField(&Slider::direction, kDirections))
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Custom("value",
              [](Slider& s, const json& j, PrefabContext& ctx) -> std::string {
                float v = 0;
                if (auto e = JsonRead::Value(j, v); !e.empty()) return e;
                Slider* self = &s;
                // After the limits, whatever order the fields come in.
                ctx.Later([self, v]() -> std::string {
                  // Set stores the clamped value, so the delay matters: a value of 30 listed
                  // before a maxValue of 50 would otherwise be cut to the default limit of 1 and
                  // stay there. The quiet setter keeps loading from announcing a change.
                  self->SetValueWithoutNotify(v);
                  return {};
                });
                return {};
              })
      .Event("onValueChanged", &Slider::onValueChanged);

  Registry::Register<Scrollbar>("Scrollbar")
      .Base<Selectable>()
      .Ref("handleRect", &Scrollbar::handleRect)
      .Custom("direction", EnumField(&Scrollbar::direction, kDirections))
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Custom("value",
              [](Scrollbar& s, const json& j, PrefabContext& ctx) -> std::string {
                float v = 0;
                if (auto e = JsonRead::Value(j, v); !e.empty()) return e;
                Scrollbar* self = &s;
                // Delayed like the slider's value, so numberOfSteps, handleRect and size can stand
                // after it in the template.
                ctx.Later([self, v]() -> std::string {
                  self->SetValueWithoutNotify(v);
                  return {};
                });
                return {};
              })
      .Custom("size", Setter<Scrollbar, float>([](Scrollbar& s, float v) { s.SetSize(v); }))
      .Event("onValueChanged", &Scrollbar::onValueChanged);

  // One list for both scrollbars, so the two visibility fields accept the same words and numbers.
  const Names visibility = {"Permanent", "AutoHide"};
  // Names no Selectable base, so a template cannot give it the interactable, transition or colors
  // fields. The two scrollbars go through setters once their references are resolved, while
  // content and viewport are bound straight to their members.
  Registry::Register<ScrollRect>("ScrollRect")
      .Ref("content", &ScrollRect::content)
      .Ref("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Custom("movementType", EnumField(&ScrollRect::movementType, {"Unrestricted", "Elastic", "Clamped"}))
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Custom("horizontalScrollbar",
              RefSetter<Scrollbar, ScrollRect>("horizontalScrollbar",
                                               [](ScrollRect& s, Scrollbar* b) { s.SetHorizontalScrollbar(b); }))
      .Custom("verticalScrollbar",
              RefSetter<Scrollbar, ScrollRect>("verticalScrollbar",
                                               [](ScrollRect& s, Scrollbar* b) { s.SetVerticalScrollbar(b); }))
      .Custom("horizontalScrollbarVisibility", EnumField(&ScrollRect::horizontalScrollbarVisibility, visibility))
      .Custom("verticalScrollbarVisibility", EnumField(&ScrollRect::verticalScrollbarVisibility, visibility))
      .Event("onValueChanged", &ScrollRect::onValueChanged)
      .Handler("StopMovement", &ScrollRect::StopMovement);
}

// Registers the components that size and place nodes. Their plain fields are written directly,
// with no rebuild requested here.
void RegisterLayout() {
  Registry::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Custom("padding",
              [](VerticalLayoutGroup& g, const json& j, PrefabContext&) -> std::string {
                // [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}
                RectOffset p = g.padding;
                std::vector<float> v;
                if (j.is_array()) {
                  if (!Registry::ReadValue(j, v).empty() || v.size() != 4) return "expects [left, right, top, bottom]";
                  // Follows the declaration order of RectOffset: [10, 20, 5, 15] is 10 left, 20
                  // right, 5 top and 15 bottom, which makes 30 across and 20 down.
                  p = {v[0], v[1], v[2], v[3]};
                } else if (j.is_object()) {
                  // In the object form sides may be left out and keep their present value, so
                  // {"top": 8} changes the top alone.
                  for (auto& [key, value] : j.items()) {
                    float* slot = key == "left"     ? &p.left
                                  : key == "right"  ? &p.right
                                  : key == "top"    ? &p.top
                                  : key == "bottom" ? &p.bottom
                                                    : nullptr;
                    // The test for an unknown key must come first, as the second half writes
                    // through the pointer. The pointer leads into the copy, so sides read before a
                    // bad one never reach the group.
                    if (!slot || !JsonRead::Value(value, *slot).empty())
                      return "expects left, right, top and bottom numbers, not '" + key + "'";
                  }
                } else {
                  return "expects [left, right, top, bottom]";
                }
                g.padding = p;
                return {};
              })
      .Field("spacing", &VerticalLayoutGroup::spacing)
      .Custom("childAlignment", EnumField(&VerticalLayoutGroup::childAlignment,
                                          {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}))
      .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);

  // Both axes share this list, and its order has to match the fit enumeration.
  const Names fit = {"Unconstrained", "MinSize", "PreferredSize"};
  Registry::Register<ContentSizeFitter>("ContentSizeFitter")
      .Custom("horizontalFit", EnumField(&ContentSizeFitter::horizontalFit, fit))
      .Custom("verticalFit", EnumField(&ContentSizeFitter::verticalFit, fit));

  Registry::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}
}  // namespace

// Call this before reading a template that uses these component names, since they enter the
// registry only here. Further calls return at once, so several start-up paths may each make the
// call.
void RegisterEngineWidgets() {
  // Once per process: a second registration would replace the entries that classes
  // registered elsewhere name as their base.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGraphics();
  RegisterControls();
  RegisterLayout();
}

}  // namespace vz
