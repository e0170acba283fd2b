#pragma once
// ChapterCfg: the records of Chapter.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class ChapterCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "ChapterCfg";
  static constexpr const char* kFileName = "Chapter.txt";

  explicit ChapterCfg(CfgLine& line);

  const std::vector<int32_t> ThreadLevel;  ///< column 1
  const int32_t ThreadConsume;             ///< column 2
  const std::string ThreadBg;              ///< column 3
  const std::vector<int32_t> BossLevel;    ///< column 4
  const int32_t BossConsume;               ///< column 5
  const std::string BossBg;                ///< column 6
  const int32_t BossLimit;                 ///< column 7

  /// Requests Chapter.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
