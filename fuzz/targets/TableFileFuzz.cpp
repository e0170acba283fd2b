// A whole configuration table file, filed by the loader as every table it could be.
// A file either loads or names what is wrong; nothing is filed from a refused one.

#include <memory>

#include "AllTables.h"
#include "FuzzSupport.h"
#include "config/CfgLine.h"
#include "config/CfgManager.h"
#include "engine/assets/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::fuzz::Quiet();
  vz::TextAsset asset{std::string(vz::fuzz::Text(data, size))};
  vz::fuzz::ForEachTable([&]<class T>() {
    vz::CfgManager::ResetForTests();
    auto make = [](vz::CfgLine& line) -> std::shared_ptr<const vz::BaseCfg> { return std::make_shared<const T>(line); };
    bool filed = vz::CfgManager::FileTable(T::kTableName, T::kFileName, &asset, make);
    if (filed != vz::CfgManager::FailedTables().empty())
      vz::fuzz::Broken("a table's result and its failure list disagree");
    if (!filed && !vz::CfgManager::GetCfgObj<T>().empty()) vz::fuzz::Broken("a refused table filed records");
  });
  vz::CfgManager::ResetForTests();
  return 0;
}
