/*
 * Turns one line of the chapter table into a record with constant fields and connects the table to
 * the shared loader.
 */
#include "config/tables/ChapterCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

ChapterCfg::ChapterCfg(CfgLine& line)
    : BaseCfg(line),
      ThreadLevel(line.IntList(1, "ThreadLevel")),
      ThreadConsume(line.Int(2, "ThreadConsume")),
      ThreadBg(line.String(3, "ThreadBg")),
      BossLevel(line.IntList(4, "BossLevel")),
      BossConsume(line.Int(5, "BossConsume")),
      BossBg(line.String(6, "BossBg")),
      BossLimit(line.Int(7, "BossLimit")) {}

// No argument is passed, so the template type alone tells the loader which table is meant.
void ChapterCfg::LoadTask() { CfgManager::LoadTable<ChapterCfg>(); }

void ChapterCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&ChapterCfg::LoadTask)); }

}  // namespace vz
