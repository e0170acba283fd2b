#pragma once

#include "engine/foundation/Delegate.h"

namespace vz {

/// One callback without arguments, handed to the tips panels in their open data; they
/// call it once when they are hidden. It carries success steps as well as failure ones.
struct FailCallBack {
  Action callBack;
};

}  // namespace vz
