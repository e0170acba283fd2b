#pragma once

namespace vz {

/// Makes the carriage level's components known to node templates.
void RegisterCarriageComponents();

}  // namespace vz
