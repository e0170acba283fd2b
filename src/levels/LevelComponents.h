#pragma once

namespace vz {

/// Makes the levels' components (and the skeleton graphic they animate with) known to node
/// templates, and gives the result screens their scene animations.
void RegisterLevelComponents();

}  // namespace vz
