#include "GameApp.h"

#include "audio/AudioManager.h"
#include "config/CfgManager.h"
#include "config/tables/CfgTables.h"
#include "core/ListenerManager.h"
#include "core/ScheduleHelper.h"
#include "engine/Application.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "player/PlayerPrefsManager.h"
#include "player/WarehouseProxy.h"

namespace vz {

void GameApp::Install(Application&) {
  ScheduleHelper::CreateAtStartup();
  RegisterCfgTables();
  AudioManager::CreateAtStartup();
}

void GameApp::ResetForTests() {
  ScheduleHelper::ResetForTests();
  ListenerManager::ResetForTests();
  HttpClient::ResetForTests();
  CfgManager::ResetForTests();
  PlayerPrefsManager::ResetForTests();
  WarehouseProxy::ResetForTests();
  KeyValueStore::ResetForTests();
  AudioManager::ResetForTests();
}

}  // namespace vz
