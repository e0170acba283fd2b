/*
 * Reports a failed check through the log and ends the process.
 */
#include "engine/foundation/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/foundation/Log.h"

namespace vz::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  Log::Error(std::string("assertion failed: ") + message + " (" + condition + ") at " + file + ":" +
             std::to_string(line));
  // abort need not flush open streams, so this comes first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace vz::detail
