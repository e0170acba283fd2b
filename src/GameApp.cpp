#include "GameApp.h"

#include "core/ListenerManager.h"
#include "core/ScheduleHelper.h"
#include "engine/Application.h"

namespace vz {

void GameApp::Install(Application&) {
  ScheduleHelper::CreateAtStartup();
}

void GameApp::ResetForTests() {
  ScheduleHelper::ResetForTests();
  ListenerManager::ResetForTests();
}

}  // namespace vz
