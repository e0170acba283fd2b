#pragma once

namespace vz {

/// Makes the view framework's components and widgets known to node templates.
void RegisterUiComponents();

}  // namespace vz
