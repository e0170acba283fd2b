/*
 * Forwards picture requests to UIHelper and turns an item rank into the address of its frame
 * picture.
 */
#include "core/ImageExtensions.h"

#include "core/UIHelper.h"
#include "engine/foundation/Log.h"

namespace vz {

void ImageExtensions::SetImage(Image* image, const std::string& path, bool setNativeSize, Action callBack) {
  UIHelper::SetImage(image, path, setNativeSize, std::move(callBack));
}

void ImageExtensions::SetItemBgByRank(Image* image, int rank, bool setNativeSize) {
  // Ranks 1 to 5 pass; 0 or 6 is logged and UIHelper is not called.
  if (rank < 1 || rank > kMaxRank) {
    Log::Warning("ImageExtensions.SetItemBgByRank: no frame for rank " + std::to_string(rank));
    return;
  }
  UIHelper::SetImage(image, "Images/ui/rank_bg_" + std::to_string(rank) + ".svg", setNativeSize);
}

}  // namespace vz
