#pragma once

#include <string>

#include "engine/foundation/Delegate.h"

namespace vz {

class Graphic;
class Image;
class Text;

class UIHelper {
 public:
  /// Loads the picture at `path` and puts it on `img` when it arrives (a later frame), sized
  /// to the picture's own size if `setNativeSize`, then calls `callBack`. A path without an
  /// extension means "path.png", or "path.svg" where no PNG is (the game's art is SVG). A
  /// missing picture is logged and leaves the image as it was, without the call back; so
  /// does an image gone before the picture came.
  static void SetImage(Image* img, const std::string& path, bool setNativeSize = true, Action callBack = {});
  /// After 0.1 s, sizes the label's rectangle to its preferred width and height (each only
  /// when asked; otherwise that side keeps its size).
  static void TextPreferredSize(Text* txt, bool preferredWidth = true, bool preferredHeight = true);
  /// The same for any other label graphic that reports a preferred size, in the next
  /// scheduler pass.
  static void TextPreferredSize(Graphic* label, bool preferredWidth = true, bool preferredHeight = true);
  /// Compact currency text: 1.2B for 1,234,567 (units of a million), 2.5W for 25,000
  /// (units of ten thousand), the plain number below 10,000.
  static std::string CurrencyNumFormat(double num);
  /// A number in general format, without trailing zeros: 100 reads 100, 12.5 reads 12.5.
  /// From 100,000 on it is shortened as CurrencyNumFormat does (12.3W, 4.5B), and from ten
  /// thousand million on it reads 9999B+, so it always fits a counter pill.
  static std::string NumberText(float num);
};

}  // namespace vz
