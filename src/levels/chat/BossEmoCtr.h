#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// Marks a sticker bubble of the boss in a chat template; it carries no data.
class BossEmoCtr : public Component {
  VZ_COMPONENT(BossEmoCtr)
};

}  // namespace vz
