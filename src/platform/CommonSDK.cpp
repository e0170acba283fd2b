/*
 * Runs both callbacks inside the call that receives them, so no request is left pending.
 */
#include "platform/CommonSDK.h"

#include "engine/foundation/Log.h"

namespace vz {

void CommonSDK::Init(Action callBack) {
  // Set before the callback runs, so code in it already sees the flag as true.
  RewardVideoInitOk = true;
  if (callBack) callBack();
}

void CommonSDK::CreateRewardVideo(BoolCallback callBack, const std::string&, const std::string&) {
  Log::Info("默认成功");
  if (callBack) callBack(true);
}

void CommonSDK::OnCreateRewardVideoCb(const std::string&) {}
void CommonSDK::SetExpressAD() {}
void CommonSDK::CreateFullScreenVideoAd() {}
void CommonSDK::ReportMontitor(const std::string&, const std::string&) {}

}  // namespace vz
