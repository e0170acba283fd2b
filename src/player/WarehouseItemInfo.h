#pragma once

#include <cstdint>

namespace vz {

/// One inventory entry; stored in the saved record as {"id": ..., "count": ...}.
class WarehouseItemInfo {
 public:
  WarehouseItemInfo() = default;
  WarehouseItemInfo(int32_t itemId, int32_t itemCount) : id(itemId), count(itemCount) {}

  int32_t id = 0;
  int32_t count = 0;
};

}  // namespace vz
