#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// Marks the surface the pile stands on (the scale's plate); it has no behaviour.
class LineCollider : public Component {
  VZ_COMPONENT(LineCollider)
};

}  // namespace vz
