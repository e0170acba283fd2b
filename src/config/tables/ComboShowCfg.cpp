/*
 * Builds records whose ComboId is an ordinary column, separate from the record's Id, and queues
 * their loading.
 */
#include "config/tables/ComboShowCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// Icon is text, but Desc is an integer and so cannot hold the wording itself.
ComboShowCfg::ComboShowCfg(CfgLine& line)
    : BaseCfg(line),
      ComboId(line.Int(1, "ComboId")),
      Icon(line.String(2, "Icon")),
      Desc(line.Int(3, "Desc")),
      LimitIID(line.Int(4, "LimitIID")) {}

void ComboShowCfg::LoadTask() { CfgManager::LoadTable<ComboShowCfg>(); }

void ComboShowCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&ComboShowCfg::LoadTask)); }

}  // namespace vz
