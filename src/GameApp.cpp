#include "GameApp.h"

#include "core/ListenerManager.h"
#include "core/ScheduleHelper.h"
#include "engine/Application.h"
#include "engine/HttpClient.h"

namespace vz {

void GameApp::Install(Application&) {
  ScheduleHelper::CreateAtStartup();
}

void GameApp::ResetForTests() {
  ScheduleHelper::ResetForTests();
  ListenerManager::ResetForTests();
  HttpClient::ResetForTests();
}

}  // namespace vz
