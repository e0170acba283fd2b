#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// Marks a sticker bubble of Vazurur in a chat template; it carries no data.
class VazururEmoCtr : public Component {
  VZ_COMPONENT(VazururEmoCtr)
};

}  // namespace vz
