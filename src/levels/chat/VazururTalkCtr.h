#pragma once

#include "levels/chat/ChatBubble.h"

namespace vz {

/// Marks a text bubble of Vazurur in a chat template.
class VazururTalkCtr : public ChatBubble {
  VZ_COMPONENT(VazururTalkCtr)
};

}  // namespace vz
