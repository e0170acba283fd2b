#include "core/boot/Main.h"

#include "config/CfgManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "platform/Platform.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"

namespace vz {

void Main::Start() {
  if (IsInit) return;
  IsInit = true;
  instance = this;
  GetNode()->SetPersistent(true);
  Time::targetFrameRate = 60;
  Input::SetMultiTouchEnabled(false);
  CfgManager::Init(Bind(this, &Main::InitCfgCallback));
  // The platform services start alongside the table load; nothing waits for them.
  Platform::Init(nullptr);
}

void Main::InitCfgCallback() {
  PlayerPrefsManager::Init();
  // The SDK may have started before the saved record was in, and applied a new player's
  // choice: apply the player's own now.
  if (CommonSDK* sdk = Platform::commonSDK()) sdk->SetExpressAD();
  LoadCanvas();
}

void Main::LoadCanvas() {
  Ref<Main> self(this);
  Assets::Load<Prefab>("Views/MainCanvas.prefab.json", [self](std::shared_ptr<Prefab> prefab) {
    Main* m = self.Get();
    if (!m) return;
    if (!prefab || !prefab->Root()) {
      Log::Error("start-up stopped: the main canvas template Views/MainCanvas.prefab.json is missing or broken");
      if (Application* app = Application::Current()) app->Quit(ViewManager::kMissingScreenExitCode);
      return;
    }
    Node* made = prefab->Instantiate(nullptr);
    m->canvas = made;
    made->SetParent(m->GetNode()->Parent(), false);
    made->SetPersistent(true);
    ViewManager::OpenView(ViewType::LoadingView, {});
  });
}

void Main::ResetForTests() {
  IsInit = false;
  instance = nullptr;
}

}  // namespace vz
