#pragma once
// ItemCfg: the records of Item.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class ItemCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "ItemCfg";
  static constexpr const char* kFileName = "Item.txt";

  explicit ItemCfg(CfgLine& line);

  const int32_t itemType;                   ///< column 1, ItemType value
  const std::vector<int32_t> itemValue;     ///< column 2
  const int32_t itemRank;                   ///< column 3
  const std::string itemIcon;               ///< column 4
  const int32_t gameCoinsPrice;             ///< column 5
  const float diamondsPrice;                ///< column 6
  const int32_t name;                       ///< column 7
  const int32_t desc;                       ///< column 8
  const std::vector<std::string> linkType;  ///< column 9
  const std::vector<int32_t> linkValue;     ///< column 10
  const std::vector<int32_t> linkDesc;      ///< column 11

  /// Requests Item.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
