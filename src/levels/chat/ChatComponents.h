#pragma once

namespace vz {

/// Makes the chat levels' shared pieces (the chat screen base and the bubbles) known to node
/// templates. Before the levels' own registrations, which name the chat screen as their base.
void RegisterChatComponents();

}  // namespace vz
