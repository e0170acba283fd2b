#pragma once

namespace vz {

/// Makes the line, outline and effect components nameable in node templates.
void RegisterGraphicsComponents();

}  // namespace vz
