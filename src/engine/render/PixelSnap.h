#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// Draws its subtree with its origin on whole screen pixels and everything in it at the
/// same place relative to that origin however the node moves. A kept frame can then move
/// the pixels of a subtree that was only moved (a dragged map) instead of drawing it again.
class PixelSnap : public Component {
  VZ_COMPONENT(PixelSnap)
};

}  // namespace vz
