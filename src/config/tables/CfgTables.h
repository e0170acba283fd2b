#pragma once

namespace vz {

/// Registers the load task of every configuration table. Called once at start-up,
/// before CfgManager::Init; an explicit list, so no table depends on the order in which
/// static objects of other files are built.
void RegisterCfgTables();

}  // namespace vz
