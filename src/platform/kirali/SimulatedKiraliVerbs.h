#pragma once

namespace vz {

/// Adds the script verb `sdk EVENT ...` that drives the simulated SDK of a run as a phone
/// (--platform android): adverts asked for, pushes, web messages, notices.
void RegisterSimulatedKiraliVerbs();

}  // namespace vz
