/*
 * Puts pictures on images, fits labels to their preferred size and shortens numbers for display.
 * The first two finish after the call returns: the work runs in a load or scheduler callback that
 * holds a Ref to its target and checks it again, since the target may be destroyed meanwhile.
 * Shortened numbers are cut, not rounded.
 */
#include "core/UIHelper.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/ScheduleHelper.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
// A path such as ui/coin becomes ui/coin.png if that file exists; an empty full path or a file
// system error gives ui/coin.svg.
std::string PictureAddress(const std::string& path) {
  if (std::filesystem::path(path).has_extension()) return path;
  std::string png = path + ".png";
  std::string file = Assets::FullPath(png);
  std::error_code ec;
  return !file.empty() && std::filesystem::exists(file, ec) ? png : path + ".svg";
}

// Sizes the label's rectangle to what it would like, on the sides asked for.
void FitToPreferred(Graphic* label, bool width, bool height) {
  Node* n = label->GetNode();
  Vec2 want = label->PreferredSize();
  if (width) n->SetSizeWithCurrentAnchors(true, want.x);
  if (height) n->SetSizeWithCurrentAnchors(false, want.y);
}

void FitLater(Graphic* label, bool width, bool height, float delay) {
  if (!label) return;
  Ref<Graphic> ref(label);
  ScheduleHelper::ScheduleOnce(
      [ref, width, height] {
        if (Graphic* g = ref.Get(); g && !g->IsDestroyed()) FitToPreferred(g, width, height);
      },
      delay);
}

// Both parts are rounded down: for 1,299,999 and a unit of 1,000,000 the remainder 299,999 over
// 100,000 gives 2, hence 1.2B. A zero tenth is left out, so 1,050,000 reads 1B.
std::string Compact(double num, double unit, const char* suffix) {
  double q = std::floor(num / unit);
  long long d = static_cast<long long>(std::floor(std::fmod(num, unit) / (unit / 10)));
  std::string text = std::to_string(static_cast<long long>(q));
  if (d != 0) text += "." + std::to_string(d);
  return text + suffix;
}
}  // namespace

std::string UIHelper::CurrencyNumFormat(double num) {
  if (num >= 1000000) return Compact(num, 1000000, "B");
  if (num >= 10000) return Compact(num, 10000, "W");
  // Shortest text that reads back as the same number: 9999, 12.5.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, num);
  return std::string(buf, r.ptr);
}

std::string UIHelper::NumberText(float num) {
  // Just below this limit the text still has four digits before the point, 9999.9B; 1e10 would
  // read 10000B.
  if (num >= 1e10f) return "9999B+";
  if (num >= 100000) return CurrencyNumFormat(num);
  char buf[32];
  // Formatted as a float: widened to double first, 12.1 would print a long binary tail.
  auto r = std::to_chars(buf, buf + sizeof buf, num);
  return std::string(buf, r.ptr);
}

}  // namespace vz

namespace vz {

void UIHelper::SetImage(Image* img, const std::string& path, bool setNativeSize, Action callBack) {
  if (!img) return;
  std::string address = PictureAddress(path);
  Ref<Image> ref(img);
  Assets::Load<Texture>(address, [ref, address, setNativeSize, callBack](std::shared_ptr<Texture> texture) {
    Image* image = ref.Get();
    if (!image || image->IsDestroyed()) return;
    if (!texture) {
      Log::Warning("UIHelper.SetImage: no picture at " + address);
      return;
    }
    Sprite sprite;
    sprite.address = address;
    sprite.texture = std::move(texture);
    image->SetSprite(sprite);
    // The native size depends on the sprite, so the sprite has to be set first.
    if (setNativeSize) image->SetNativeSize();
    if (callBack) callBack();
  });
}

void UIHelper::TextPreferredSize(Text* txt, bool preferredWidth, bool preferredHeight) {
  FitLater(txt, preferredWidth, preferredHeight, 0.1f);
}

void UIHelper::TextPreferredSize(Graphic* label, bool preferredWidth, bool preferredHeight) {
  FitLater(label, preferredWidth, preferredHeight, 0);
}

}  // namespace vz
