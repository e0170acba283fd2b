#pragma once

namespace vz {

/// Makes the fruit game's components known to node templates.
void RegisterFruitsComponents();

}  // namespace vz
