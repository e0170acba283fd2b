#pragma once

#include "engine/foundation/Delegate.h"

namespace vz {

/// One callback without arguments, handed to the tips panels in their open data; they
/// call it once when they are hidden. It carries success steps as well as failure ones.
struct FailCallBack {
  Action callBack;
};

/// Runs the callback from a copy, so a callback that opens the panel again (and so
/// replaces the one held) still runs to its end.
inline void RunFailCallBack(const FailCallBack& cb) {
  Action run = cb.callBack;
  if (run) run();
}

}  // namespace vz
