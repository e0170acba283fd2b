/*
 * Forwards the result text unchanged to Platform, which passes it to the active implementation.
 */
#include "platform/NativeCallBack.h"

#include "platform/Platform.h"

namespace vz {

void NativeCallBack::OnCreateRewardVideoCb(const std::string& bSuc) { Platform::OnCreateRewardVideoCb(bSuc); }

}  // namespace vz
