/*
 * Turns menu entry names into calls on the simulated SDK. Adverts are requested through Platform,
 * while pushes, web messages and notices are raised directly on the current SDK object. The
 * back-key overlay lives from OnEnable to OnDisable, tied to the id in backOverlay_.
 */
#include "platform/kirali/SimulatedSdkPanel.h"

#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "platform/Platform.h"
#include "platform/kirali/SimulatedKirali.h"
#include "ui/BackKey.h"
#include "ui/ToastManager.h"

namespace vz {

void SimulatedSdkPanel::OnEnable() {
  // The handler holds a reference it can test for null instead of a bare this, as it is stored
  // outside the panel.
  Ref<SimulatedSdkPanel> self(this);
  backOverlay_ = BackKey::AddOverlay([self] {
    SimulatedSdkPanel* p = self.Get();
    // False leaves the key to others, so back works normally while the menu is closed.
    if (!p || !p->menu || !p->menu->ActiveInHierarchy()) return false;
    p->menu->SetActive(false);
    return true;
  });
}

void SimulatedSdkPanel::OnDisable() {
  BackKey::RemoveOverlay(backOverlay_);
  backOverlay_ = 0;
}

void SimulatedSdkPanel::OnToggleMenu() {
  if (menu) menu->SetActive(!menu->ActiveSelf());
}

void SimulatedSdkPanel::Trigger(const std::string& what) {
  if (menu) menu->SetActive(false);
  // With no simulated SDK running, the menu has still closed but no entry does anything.
  SimulatedKirali* sdk = SimulatedKirali::Current();
  if (!sdk) return;
  // Shared by "push" and "click", so both entries deliver the same message.
  KiraliApi::PushMessage push{1,       "周五快乐", "今天也要准时下班哦", "", "https://www.example.com/vazurur/news",
                              20261224};
  if (what == "reward") {
    // What a level would do with the answer: here, say it.
    Platform::CreateRewardVideo(
        [](bool watched) { ToastManager::ShowToast(watched ? "激励视频看完了：金币 ×5" : "激励视频没有播放成功"); }, "",
        "");
  } else if (what == "fullscreen") {
    Platform::CreateFullScreenVideoAd();
  } else if (what == "push") {
    sdk->ArrivePush(push);
  } else if (what == "click") {
    sdk->ClickNotification(push);
  } else if (what == "web") {
    sdk->SendWebMessage("{\"action\":\"gift\",\"gold\":5}");
  } else if (what == "realname") {
    sdk->PassRealName(true);
  } else if (what == "antiaddiction") {
    // The notice without the SDK's own dialog: only its debug line, the game goes on.
    sdk->TriggerAntiAddiction({.AutoPopup = false, .CanPlayTime = 90});
    ToastManager::ShowToast("防沉迷提醒已发出（见日志）");
  } else {
    Log::Warning("simulated SDK panel: no entry " + what);
  }
}

}  // namespace vz
