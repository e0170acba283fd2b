#pragma once

namespace vz {

/// Makes the hot-fix components known to node templates.
void RegisterHotFixComponents();

}  // namespace vz
