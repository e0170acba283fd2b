/*
 * Runs an advert's countdown in game time and holds back closing until it reaches zero. Begin sets
 * the state, Update lowers it frame by frame, and Refresh turns it into label text and the close
 * button's visibility. While the component is enabled, an overlay leads the back key to the same
 * close click as the button.
 */
#include "platform/kirali/SimulatedAdvert.h"

#include <cmath>

#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "ui/BackKey.h"
#include "ui/ToastManager.h"

namespace vz {

void SimulatedAdvert::Begin(bool reward, float seconds, std::function<void()> onClose) {
  reward_ = reward;
  left_ = seconds;
  onClose_ = std::move(onClose);
  // No real count is -1, so the Refresh below always writes the label and button, even when the
  // previous advert ended on the same number.
  shownSeconds_ = -1;
  if (rewardLabel) rewardLabel->SetText(reward ? "看完即可获得奖励：金币 ×5" : "精彩推荐 · 看看也无妨");
  Refresh();
}

void SimulatedAdvert::Update() {
  if (left_ <= 0) return;
  left_ -= Time::deltaTime;
  Refresh();
}

void SimulatedAdvert::Refresh() {
  // Rounded up, so 4.2 s left reads 5 and 0.3 s still reads 1; zero appears only when closing is
  // allowed.
  int secs = left_ > 0 ? static_cast<int>(std::ceil(left_)) : 0;
  if (secs == shownSeconds_) return;
  shownSeconds_ = secs;
  if (closeButton) closeButton->SetActive(secs == 0);
  if (!countdownLabel) return;
  if (secs > 0) {
    countdownLabel->SetText(std::to_string(secs) + (reward_ ? " 秒后可领取奖励" : " 秒后可关闭"));
  } else {
    countdownLabel->SetText(reward_ ? "奖励已到账" : "可以关闭啦");
  }
}

void SimulatedAdvert::OnEnable() {
  Ref<SimulatedAdvert> self(this);
  backOverlay_ = BackKey::AddOverlay([self] {
    SimulatedAdvert* ad = self.Get();
    if (!ad) return false;
    Button* close = ad->closeButton ? ad->closeButton->GetComponent<Button>() : nullptr;
    if (!ad->CanClose()) return true;
    if (!close || !close->Click()) ad->OnCloseClick();
    return true;
  });
}

void SimulatedAdvert::OnDisable() {
  BackKey::RemoveOverlay(backOverlay_);
  backOverlay_ = 0;
}

void SimulatedAdvert::OnCloseClick() {
  if (!CanClose()) return;
  // Emptied before the call, because the callback may destroy this node and a second click must
  // find nothing to run.
  auto onClose = std::move(onClose_);
  onClose_ = nullptr;
  if (onClose) onClose();
}

void SimulatedAdvert::OnActionClick() { ToastManager::ShowToast("这只是一条模拟广告"); }

}  // namespace vz
