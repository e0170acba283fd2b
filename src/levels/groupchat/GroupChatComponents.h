#pragma once

namespace vz {

/// Makes the group chat level known to node templates.
void RegisterGroupChatComponents();

}  // namespace vz
