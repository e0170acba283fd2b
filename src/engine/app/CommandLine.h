#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace vz {

/// Fills `config` from the arguments; false with a message for an unknown or malformed one.
bool ParseCommandLine(const std::vector<std::string>& args, AppConfig& config, std::string& error);
const char* CommandLineUsage();
/// One line per option, for --help.
const char* CommandLineHelp();

}  // namespace vz
