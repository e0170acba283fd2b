#include "GameApp.h"

#include "audio/AudioManager.h"
#include "config/CfgManager.h"
#include "config/tables/CfgTables.h"
#include "core/GameConfig.h"
#include "core/ListenerManager.h"
#include "core/ObjPool.h"
#include "core/ScheduleHelper.h"
#include "core/boot/Main.h"
#include "engine/app/Application.h"
#include "levels/carriage/CarriageComponents.h"
#include "levels/clues/CluesComponents.h"
#include "levels/fruits/FruitsComponents.h"
#include "engine/assets/HttpClient.h"
#include "engine/render/Font.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/scene/Node.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Widgets.h"
#include "levels/LevelComponents.h"
#include "platform/NativeCallBack.h"
#include "platform/Platform.h"
#include "player/PlayerPrefsManager.h"
#include "player/WarehouseProxy.h"
#include "ui/ScriptVerbs.h"
#include "ui/UiComponents.h"
#include "ui/ViewManager.h"

namespace vz {

void GameApp::Install(Application&) {
  RegisterEngineWidgets();
  RegisterPhysicsComponents();
  RegisterUiComponents();
  RegisterLevelComponents();
  RegisterCarriageComponents();
  RegisterCluesComponents();
  RegisterFruitsComponents();
  RegisterUiScriptVerbs();
  ScheduleHelper::CreateAtStartup();
  RegisterCfgTables();
  AudioManager::CreateAtStartup();
  PlayerPrefsManager::SetVolumeHandler([](float music, float sound) {
    if (AudioManager::instance) AudioManager::instance->SetVolume(music, sound);
  });
  ObjPool::SetRootProviders([]() -> Node* { return Main::instance ? Main::instance->GetNode() : nullptr; },
                            []() -> Node* { return ViewManager::instance ? ViewManager::instance->UIPoolRoot : nullptr; });
}

void GameApp::CreateFirstScene() {
  Node* scene = Node::Create("Main");
  scene->AddComponent<GameConfig>();
  scene->AddComponent<Main>();
  scene->AddComponent<NativeCallBack>();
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
  ViewManager::ResetForTests();
  Texture::ClearCache();
  Font::ResetAll();
  Platform::ResetForTests();
  Main::ResetForTests();
  ObjPool::SetRootProviders(nullptr, nullptr);
}

}  // namespace vz
