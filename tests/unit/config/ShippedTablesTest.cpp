// The tables that ship with the game: all register at start-up, load, and hold what the
// game reads from them.

#include <gtest/gtest.h>

#include "config/CfgManager.h"
#include "config/tables/AttCfg.h"
#include "config/tables/AttRandomCfg.h"
#include "config/tables/CfgEnums.h"
#include "config/tables/ChapterCfg.h"
#include "config/tables/ComboCfg.h"
#include "config/tables/ComboFastKeyCfg.h"
#include "config/tables/ComboShowCfg.h"
#include "config/tables/ConsumeCfg.h"
#include "config/tables/DisorderlyCfg.h"
#include "config/tables/DropCfg.h"
#include "config/tables/EquipmentCfg.h"
#include "config/tables/FieldCfg.h"
#include "config/tables/ItemCfg.h"
#include "config/tables/LanguageCfg.h"
#include "config/tables/LevelCfg.h"
#include "config/tables/LimitCfg.h"
#include "config/tables/MonsterCfg.h"
#include "config/tables/MonsterGroupCfg.h"
#include "config/tables/SignCfg.h"
#include "config/tables/SkillCfg.h"
#include "config/tables/SkillLvCfg.h"
#include "config/tables/WeaponCfg.h"
#include "engine/foundation/Log.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// T::kTableName is streamed into the failure message, because the line number alone would be the
// same for whichever table came back empty.
template <class T>
void ExpectNonEmptyOne() {
  EXPECT_FALSE(CfgManager::GetCfgList<T>().empty()) << T::kTableName;
}
// The fold over the comma operator calls the check once for each type in the pack. The checks are
// EXPECTs, so one empty table does not hide another further down the list.
template <class... T>
void ExpectNonEmpty() {
  (ExpectNonEmptyOne<T>(), ...);
}

TEST(ShippedTables, AllRegisterAtStartUpAndLoad) {
  test::Harness h;
  // Must be read before Init, while the load tasks still wait. The number equals the count of
  // table types listed below, so a new table means changing both.
  EXPECT_EQ(CfgManager::PendingTaskCount(), 21u);
  bool ready = false;
  LogCapture log;
  CfgManager::Init([&] { ready = true; });
  h.Frames(1);
  // An ASSERT, because the lookups below only make sense once loading has reported that it is
  // done.
  ASSERT_TRUE(ready);
  EXPECT_TRUE(CfgManager::FailedTables().empty());
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  ExpectNonEmpty<AttCfg, AttRandomCfg, ChapterCfg, ComboCfg, ComboFastKeyCfg, ComboShowCfg, ConsumeCfg, DisorderlyCfg,
                 DropCfg, EquipmentCfg, FieldCfg, ItemCfg, LanguageCfg, LevelCfg, LimitCfg, MonsterCfg, MonsterGroupCfg,
                 SignCfg, SkillCfg, SkillLvCfg, WeaponCfg>();

  auto cap = CfgManager::GetCfg<DisorderlyCfg>(static_cast<int32_t>(DisorderlyType::PhysicalStrengthMax), true);
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->mixedValue.at(0), 100);
  EXPECT_NE(CfgManager::GetCfg<DisorderlyCfg>(2, true), nullptr);
  EXPECT_NE(CfgManager::GetCfg<DisorderlyCfg>(3, true), nullptr);

  // Every attribute has a Chinese and an English name.
  for (RoleAttType t : {RoleAttType::Hp, RoleAttType::Attack, RoleAttType::Strength, RoleAttType::Crit,
                        RoleAttType::ResistCrit, RoleAttType::Score, RoleAttType::Dodge, RoleAttType::CritHurt,
                        RoleAttType::Power, RoleAttType::PowerReply, RoleAttType::Penetrate}) {
    // The numeric value of the attribute doubles as the row id in LanguageCfg, so renumbering
    // RoleAttType would pair attributes with the wrong names.
    auto rec = CfgManager::GetCfg<LanguageCfg>(static_cast<int32_t>(t), true);
    ASSERT_NE(rec, nullptr) << static_cast<int>(t);
    EXPECT_FALSE(rec->en.empty());
    // The row holds both languages, and GetRoleAttLanguage is expected to return the Chinese one.
    EXPECT_EQ(CfgManager::GetRoleAttLanguage(t), rec->chs);
    EXPECT_FALSE(rec->chs.empty());
  }
  EXPECT_EQ(CfgManager::GetRoleAttLanguage(RoleAttType::Hp), "生命");
  EXPECT_EQ(CfgManager::GetLanguage(2, false), "攻击");
}

TEST(ShippedTables, MissingTextIsEmptyAndLogged) {
  test::ExpectErrorLines();
  test::Harness h;
  CfgManager::Init(nullptr);
  h.Frames(1);
  // The capture starts after the tables have loaded, so the check for no lines concerns the lookup
  // alone.
  LogCapture log;
  EXPECT_EQ(CfgManager::GetLanguage(999999, false), "");
  EXPECT_TRUE(log.Lines().empty());
  // The second argument switches reporting on and leaves the result alone: a missing id gives an
  // empty string either way. One reported miss leaves two different error lines.
  EXPECT_EQ(CfgManager::GetLanguage(999999, true), "");
  EXPECT_TRUE(log.Has(LogLevel::Error, "LanguageCfg can not find by id : 999999"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "can not find LanguageCfg by id = 999999"));
}

}  // namespace
}  // namespace vz
