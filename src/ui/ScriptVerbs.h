#pragma once

namespace vz {

/// Adds the script verbs that know about views: expect-view TYPE.
void RegisterUiScriptVerbs();

}  // namespace vz
