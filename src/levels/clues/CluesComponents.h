#pragma once

namespace vz {

/// Makes the find-the-clues level's components known to node templates.
void RegisterCluesComponents();

}  // namespace vz
