#pragma once

namespace vz {

/// The branch the group chat has taken.
enum class RoadType {
  Road1 = 1,  ///< reply A in turn 1
  Road2 = 2,  ///< reply A in turn 1, then reply B
  Road3 = 3,  ///< Road1 followed by reply A and a rude sticker
  Road4 = 4,  ///< reply B in turn 1
  Road5 = 5,  ///< reply B in turn 1, then reply B
  Default = 6,
};

}  // namespace vz
