/*
 * Builds item records, the widest in this group of tables with eleven columns after the Id, and
 * queues their loading.
 */
#include "config/tables/ItemCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The two prices differ in type: gameCoinsPrice is an integer, while diamondsPrice is a float and
// can hold fractions. Among the link columns linkType is a list of texts and the other two are
// integer lists.
ItemCfg::ItemCfg(CfgLine& line)
    : BaseCfg(line),
      itemType(line.Int(1, "itemType")),
      itemValue(line.IntList(2, "itemValue")),
      itemRank(line.Int(3, "itemRank")),
      itemIcon(line.String(4, "itemIcon")),
      gameCoinsPrice(line.Int(5, "gameCoinsPrice")),
      diamondsPrice(line.Float(6, "diamondsPrice")),
      name(line.Int(7, "name")),
      desc(line.Int(8, "desc")),
      linkType(line.StringList(9, "linkType")),
      linkValue(line.IntList(10, "linkValue")),
      linkDesc(line.IntList(11, "linkDesc")) {}

void ItemCfg::LoadTask() { CfgManager::LoadTable<ItemCfg>(); }

void ItemCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&ItemCfg::LoadTask)); }

}  // namespace vz
