#pragma once
// UserData: the one saved player record. Its fields are its JSON member names, written
// in declaration order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/WarehouseItemInfo.h"

namespace vz {

class UserData {
 public:
  /// A new player's record; `markDay` is today.
  UserData();

  bool isMuteAudio = false;
  float gold = 0;
  float money = 0;
  int32_t vitality = 10;
  std::string lastGetVitalityTime;
  int32_t gameCostTime = 0;  ///< once-per-second ticks played
  double markDay = 0;        ///< day number of the last daily reset
  int32_t curLevelIndex = 1;
  bool IsNewPlayer = true;
  int32_t RoleLv = 0;
  /// Shared with the warehouse's index: one object per entry.
  std::vector<std::shared_ptr<WarehouseItemInfo>> warehouseItems;
  bool isExpressAD = true;
  /// The music switch; isMuteAudio above silences music and sounds alike. Records written
  /// before the switch existed load with music on.
  bool isMusicOn = true;
  /// The levels won at least once, by map place ("fruits", "carriage", ...), each once, in
  /// the order first won. Records written before it existed load with none.
  std::vector<std::string> finishedLevels;

  /// The stored form: one compact JSON object.
  std::string ToJson() const;

  struct ReadResult {
    bool ok = false;                      ///< the text is a JSON object
    std::string problem;                  ///< why it is not, when !ok
    std::vector<std::string> badMembers;  ///< members present but unreadable (kept at default)
  };
  /// Reads the stored form into `out`: members the text lacks keep the values `out` has,
  /// unknown members are ignored. `out` is untouched when the text is not a JSON object.
  static ReadResult FromJson(std::string_view text, UserData& out);
};

}  // namespace vz
