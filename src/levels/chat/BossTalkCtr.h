#pragma once

#include "levels/chat/ChatBubble.h"

namespace vz {

/// Marks a text bubble of the boss in a chat template.
class BossTalkCtr : public ChatBubble {
  VZ_COMPONENT(BossTalkCtr)
};

}  // namespace vz
