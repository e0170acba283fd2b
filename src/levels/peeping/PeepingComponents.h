#pragma once

namespace vz {

/// Makes the peeping level's components known to node templates.
void RegisterPeepingComponents();

}  // namespace vz
