#pragma once

namespace vz {

/// Makes the overtime level known to node templates.
void RegisterOvertimeComponents();

}  // namespace vz
