/*
 * Fills Id from column 0, before a derived record reads its own columns.
 */
#include "config/BaseCfg.h"

#include "config/CfgLine.h"

namespace vz {

BaseCfg::BaseCfg(CfgLine& line) : Id(line.Int(0, "Id")) {}

}  // namespace vz
