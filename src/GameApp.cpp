/*
 * Wires the game's services to the engine and to each other. Install registers component types,
 * script verbs and tables, creates the start-up services, and hands out small callbacks that look
 * their target up when called, since many targets do not exist yet at that point. CreateFirstScene
 * then builds the node that boots the game, so Install has to run before it. Shutdown writes the
 * player record, and ResetForTests clears the services and empties several of the hooks Install
 * filled.
 */
#include "GameApp.h"

#include "audio/AudioManager.h"
#include "config/CfgManager.h"
#include "config/tables/CfgTables.h"
#include "core/GameConfig.h"
#include "core/ListenerManager.h"
#include "core/ObjPool.h"
#include "core/ScheduleHelper.h"
#include "core/boot/Main.h"
#include "engine/app/AndroidBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/HttpClient.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/foundation/BenchReport.h"
#include "engine/foundation/Log.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Widgets.h"
#include "graphics/BoxColliderGizmo.h"
#include "graphics/GraphicsComponents.h"
#include "hotfix/HelloWorld.h"
#include "hotfix/HotFixComponents.h"
#include "hotfix/HotFixPackage.h"
#include "levels/LevelComponents.h"
#include "levels/carriage/CarriageComponents.h"
#include "levels/chat/ChatComponents.h"
#include "levels/clues/CluesComponents.h"
#include "levels/fruits/FruitsComponents.h"
#include "levels/groupchat/GroupChatComponents.h"
#include "levels/overtime/OvertimeComponents.h"
#include "levels/peeping/PeepingComponents.h"
#include "platform/NativeCallBack.h"
#include "platform/Platform.h"
#include "platform/PlatformComponents.h"
#include "platform/kirali/KiraliSdk.h"
#include "platform/kirali/SimulatedKirali.h"
#include "platform/kirali/SimulatedKiraliVerbs.h"
#include "player/PlayerPrefsManager.h"
#include "player/WarehouseProxy.h"
#include "ui/BackKey.h"
#include "ui/ScriptVerbs.h"
#include "ui/ToastManager.h"
#include "ui/UiComponents.h"
#include "ui/ViewManager.h"
#include "ui/screens/SettingInfoView.h"

namespace vz {

// Fills a script of delays and answers, builds the simulated SDK from it, and wraps that in the
// same KiraliSdk binding type that the settings jump in Install looks for.
std::unique_ptr<CommonSDK> GameApp::SimulatedPhoneSdk() {
  SimulatedKirali::Script script;
  script.startupSeconds = 1.0f;
  script.abFetchSeconds = 0.5f;
  script.abValues = {{"key", "B"}};
  script.rewardLoadSeconds = 3.0f;
  script.fullScreenLoadSeconds = 3.0f;
  script.showPanel = true;
  auto sdk = std::make_unique<SimulatedKirali>(script);
  // This has to come before the return: the move there leaves sdk null, so its activity could no
  // longer be asked for.
  if (Application::Platform() == RuntimePlatform::Android) AndroidBridge::SetCurrentActivity(sdk->Activity());
  return std::make_unique<KiraliSdk>(std::move(sdk));
}

void GameApp::Install(Application& app) {
  // The window's first picture is the loading screen, not the empty frames of the boot.
  app.WaitForFirstScreen();
  RegisterEngineWidgets();
  RegisterPhysicsComponents();
  RegisterParticleComponents();
  RegisterUiComponents();
  RegisterGraphicsComponents();
  RegisterLevelComponents();
  RegisterCarriageComponents();
  RegisterCluesComponents();
  RegisterFruitsComponents();
  RegisterPlatformComponents();
  RegisterChatComponents();
  RegisterGroupChatComponents();
  RegisterOvertimeComponents();
  RegisterPeepingComponents();
  RegisterHotFixComponents();
  RegisterUiScriptVerbs();
  RegisterSimulatedKiraliVerbs();
  ScheduleHelper::CreateAtStartup();
  // Only makes the table types known to the loader; no table file is named or read here.
  RegisterCfgTables();
  AudioManager::CreateAtStartup();
  // The manager is looked up on each call and not captured, so a switch changed while there is no
  // AudioManager is simply not passed on, and no pointer to a destroyed one is kept.
  PlayerPrefsManager::SetAudioSwitchHandler([](bool muted, bool musicOn) {
    if (AudioManager::instance) AudioManager::instance->SetSwitches(muted, musicOn);
  });
  // The result tells the caller whether the player was shown the message: false means there was no
  // ToastManager to show it.
  PlayerPrefsManager::SetSaveFailureHandler([] {
    if (!ToastManager::instance) return false;
    ToastManager::ShowToast("进度无法保存：存档文件夹写不进去");
    return true;
  });
  // The developer's collider outlines: every box collider, including those of screens
  // opened later, once their frame's work is done.
  if (app.Config().showColliders) app.AddFrameHook(FramePhase::Late, [] { BoxColliderGizmo::AttachToAll(); });
  // A phone may end a backgrounded game without warning: what is played is kept first.
  app.AddAwayListener([](bool away) {
    // The && makes this save only on leaving. When away is false, on coming back, SaveNow is not
    // called and nothing is logged.
    if (away && !PlayerPrefsManager::SaveNow()) Log::Error("the player record could not be saved on going away");
  });
  // Both roots are asked for at the time of use, because Main is added only in CreateFirstScene,
  // after this runs. Until the instances exist the answer is null, so users of these providers
  // must expect that.
  ObjPool::SetRootProviders(
      []() -> Node* { return Main::instance ? Main::instance->GetNode() : nullptr; },
      []() -> Node* { return ViewManager::instance ? ViewManager::instance->UIPoolRoot : nullptr; });
  // Both services do nothing when there is no SDK. The settings jump also needs the SDK to be a
  // KiraliSdk: the cast gives null for another kind, and the call is skipped.
  SettingInfoView::SetPhoneServices({
      .applyExpressAD =
          [] {
            if (CommonSDK* sdk = Platform::commonSDK()) sdk->SetExpressAD();
          },
      .jumpToSetting =
          [] {
            if (auto* kirali = dynamic_cast<KiraliSdk*>(Platform::commonSDK())) kirali->JumpToSetting();
          },
  });
  // The start-up figure counts to the first frame the player sees the loading screen in.
  BenchReport::SetFirstScreenProbe([] {
    // Both tests are needed: the view can be absent, and an existing one can be hidden by itself
    // or by an inactive parent. ActiveInHierarchy covers both kinds of hiding.
    BaseView* loading = ViewManager::GetView(ViewType::LoadingView);
    return loading && loading->GetNode()->ActiveInHierarchy();
  });
  // A real phone build hands in its binding over the phone's SDK before this point.
  if (app.Config().platform) Platform::SetPhoneFactory(GameApp::SimulatedPhoneSdk);
}

void GameApp::Shutdown() {
  // A failed save is only logged, so the shutdown goes on either way.
  if (!PlayerPrefsManager::SaveNow()) Log::Error("the player record could not be saved as the game ended");
}

void GameApp::CreateFirstScene() {
  // GameConfig goes on the node ahead of Main, so the build switches are already there when the
  // boot component is added.
  Node* scene = Node::Create("Main");
  scene->AddComponent<GameConfig>();
  scene->AddComponent<Main>();
  scene->AddComponent<NativeCallBack>();
}

// Nothing is built again here. The AudioManager, for one, is created in Install, so a test that
// needs it after a reset has to install again.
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
  BackKey::ResetForTests();
  Texture::ClearCache();
  Font::ResetAll();
  Platform::ResetForTests();
  // An empty set replaces the lambdas given in Install, so a later test does not reach the SDK
  // through them.
  SettingInfoView::SetPhoneServices({});
  AndroidBridge::ResetForTests();
  Main::ResetForTests();
  HotFixPackage::ResetForTests();
  HelloWorld::ResetForTests();
  ObjPool::SetRootProviders(nullptr, nullptr);
}

}  // namespace vz
