#pragma once
// Picture helpers for images: by address, and the item frame of a rank.

#include <string>

#include "engine/foundation/Delegate.h"

namespace vz {

class Image;

class ImageExtensions {
 public:
  /// Item ranks that have a frame: 1 (common) to kMaxRank (legendary).
  static constexpr int kMaxRank = 5;

  /// The same as UIHelper::SetImage.
  static void SetImage(Image* image, const std::string& path, bool setNativeSize = true, Action callBack = {});
  /// Puts the frame of item rank `rank` ("Images/ui/rank_bg_<rank>.svg") on `image`. A rank
  /// without a frame is logged and leaves the image as it was.
  static void SetItemBgByRank(Image* image, int rank, bool setNativeSize = true);
};

}  // namespace vz
