#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// Marks a clue spot of the meeting-room picture in the template; it has no behaviour.
class FindHolePoint : public Component {
  VZ_COMPONENT(FindHolePoint)
};

}  // namespace vz
