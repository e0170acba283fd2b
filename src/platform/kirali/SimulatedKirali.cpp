/*
 * Plays the SDK's part from a script: the game's calls are logged, its handlers stored, and
 * delayed answers wait in one queue that Pump empties from the frame hook. Start-up, outside
 * events and advert endings all go through Post, so a handler does not run inside the call that
 * led to it. Adverts build on this: PlayAdvert takes the single slot, EndAdvert frees it, and a
 * serial number exposes answers that come too late.
 */
#include "platform/kirali/SimulatedKirali.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "platform/kirali/SimulatedAdvert.h"
#include "platform/kirali/SimulatedFullScreenVideoAd.h"
#include "platform/kirali/SimulatedRewardVideoAd.h"
#include "ui/ToastManager.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// Set by the constructor and cleared by the destructor. Prefab loads that finish late compare it
// with their own pointer to learn whether their instance is still the current one.
SimulatedKirali* g_current = nullptr;

constexpr const char* kAdvertTemplate = "Views/Sdk/SimulatedAdvert.prefab.json";
constexpr const char* kPanelTemplate = "Views/Sdk/SimulatedSdkPanel.prefab.json";

// Stands in for the phone's activity: says what was asked of it.
class RecordingActivity : public AndroidActivity {
 public:
  explicit RecordingActivity(SimulatedKirali& sdk) : sdk_(sdk) {}
  void Call(const std::string& method) override {
    sdk_.Record("Activity." + method);
    if (method == "OpenSetting") ToastManager::ShowToast("（模拟）已打开手机的应用设置");
  }

 private:
  SimulatedKirali& sdk_;
};

}  // namespace

SimulatedKirali::SimulatedKirali() : SimulatedKirali(Script{}) {}

SimulatedKirali::SimulatedKirali(Script script)
    : script_(std::move(script)), activity_(std::make_shared<RecordingActivity>(*this)) {
  g_current = this;
  // Without an application no hook is made, so nothing drives Pump and posted work stays in the
  // queue.
  if (Application* app = Application::Current()) {
    hookApp_ = app;
    hookId_ = app->AddFrameHook(FramePhase::Early, [this] { Pump(); });
  }
}

SimulatedKirali::~SimulatedKirali() {
  // The stored application is only compared, not used, since it may be gone by now; the hook is
  // removed through the current one.
  if (hookApp_ && Application::Current() == hookApp_) Application::Current()->RemoveFrameHook(hookId_);
  // A newer instance may have taken the place already, and the death of an older one must not
  // clear it.
  if (g_current == this) g_current = nullptr;
  if (Node* n = advertNode_.Get()) Node::Destroy(n);
  if (Node* n = panelNode_.Get()) Node::Destroy(n);
}

SimulatedKirali* SimulatedKirali::Current() { return g_current; }

int SimulatedKirali::CountCalls(const std::string& prefix) const {
  // A match must start at position 0: "Push." counts Push.RegisterCallbacks and
  // Push.StartLaunchActivity alike, and an empty prefix counts every call.
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void SimulatedKirali::Post(float delaySeconds, std::function<void()> fn) {
  // Negative delays count as zero. The order number settles ties between calls due at the same
  // time.
  pending_.push_back({Time::time + std::max(0.0f, delaySeconds), nextOrder_++, std::move(fn)});
}

void SimulatedKirali::Pump() {
  if (script_.showPanel && !panelAsked_ && ViewManager::instance) ShowPanel();
  // What is due now, in order of time and posting; anything posted meanwhile waits a frame.
  std::vector<Pending> due;
  // Calls not yet due stay in front and the rest are moved out before any runs, because a running
  // call may Post and so change pending_. At time 2.0, calls due at 1.9 and 2.0 leave and one due
  // at 2.1 stays.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [](const Pending& p) { return p.due > Time::time + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& p : due) p.fn();
}

void SimulatedKirali::Record(const std::string& call) { calls_.push_back(call); }

void SimulatedKirali::Note(const std::string& text) {
  debugLines_.push_back(text);
  Log::Info("[Kirali] " + text);
}

// ---------------------------------------------------------------- roles

void SimulatedKirali::Initialise(std::function<void(const InitInfo&)> onSuccess, ErrorCallback onFail) {
  Record("Core.Initialise");
  onInitSuccess_ = std::move(onSuccess);
  onInitFail_ = std::move(onFail);
  // Only the delay is fixed here. The outcome, info and error are read from the script when the
  // call runs, so changes made through GetScript before then still count.
  Post(script_.startupSeconds, [this] {
    if (script_.startupSucceeds) {
      if (onInitSuccess_) onInitSuccess_(script_.info);
      // Counted from the success, not from Initialise: with start-up at 0.5 s and a fetch time of
      // 2, the configuration arrives about 2.5 s after the call. Zero means the next frame.
      if (script_.abFetchSeconds >= 0)
        Post(script_.abFetchSeconds, [this] {
          if (onAbFetched_) onAbFetched_(true, script_.abConfig);
        });
    } else if (onInitFail_) {
      onInitFail_(script_.startupErrorCode, script_.startupErrorMessage);
    }
  });
}

void SimulatedKirali::SetCallbacks(ErrorCallback onVerifyFail, std::function<void(bool)> onVerifySuccess,
                                   std::function<void(const AntiAddictionResult&)> onAntiAddiction) {
  Record("RealName.SetCallbacks");
  onVerifyFail_ = std::move(onVerifyFail);
  onVerifySuccess_ = std::move(onVerifySuccess);
  onAntiAddiction_ = std::move(onAntiAddiction);
}

void SimulatedKirali::RegisterCallbacks(PushCallback onNotificationClick, PushCallback onPushArrive) {
  Record("Push.RegisterCallbacks");
  onNotificationClick_ = std::move(onNotificationClick);
  onPushArrive_ = std::move(onPushArrive);
}

void SimulatedKirali::StartLaunchActivity() { Record("Push.StartLaunchActivity"); }

void SimulatedKirali::RegisterDeepLinkCallback(TextCallback onMessage) {
  Record("DevKit.RegisterDeepLinkCallback");
  onWebMessage_ = std::move(onMessage);
}

void SimulatedKirali::RegisterAbListener(std::function<void(bool, const std::string&)> onFetched) {
  Record("Analytics.RegisterAbListener");
  onAbFetched_ = std::move(onFetched);
}

std::string SimulatedKirali::GetAbValue(const std::string& key, const std::string& defaultValue) {
  Record("Analytics.GetAbValue(" + key + "," + defaultValue + ")");
  auto it = script_.abValues.find(key);
  return it == script_.abValues.end() ? defaultValue : it->second;
}

std::string SimulatedKirali::GetSsId() {
  Record("Analytics.GetSsId");
  return script_.info.ssId;
}

std::string SimulatedKirali::GetDeviceId() {
  Record("Analytics.GetDeviceId");
  return script_.info.deviceId;
}

void SimulatedKirali::BlockPersonalisedAds(bool block) {
  Record(std::string("AdMediation.BlockPersonalisedAds(") + (block ? "true" : "false") + ")");
}

void SimulatedKirali::Write(const std::string& text) {
  // The text lands in both lists: here among the game's calls, and through Note among the debug
  // lines.
  Record("DebugLog.Write(" + text + ")");
  Note(text);
}

std::unique_ptr<KiraliApi::RewardVideoAd> SimulatedKirali::NewRewardVideoAd() {
  Record("RewardVideoAd.New");
  return std::make_unique<SimulatedRewardVideoAd>(*this);
}

std::unique_ptr<KiraliApi::FullScreenVideoAd> SimulatedKirali::NewFullScreenVideoAd() {
  Record("FullScreenVideoAd.New");
  return std::make_unique<SimulatedFullScreenVideoAd>(*this);
}

// ---------------------------------------------------------------- outside events

void SimulatedKirali::ArrivePush(const PushMessage& message) {
  // The message is copied into the queue, and the handler is looked up on delivery, so one
  // registered in between still receives it. With no handler the event is dropped; the other
  // outside events work alike.
  Post(0, [this, message] {
    if (onPushArrive_) onPushArrive_(message);
  });
}

void SimulatedKirali::ClickNotification(const PushMessage& message) {
  Post(0, [this, message] {
    if (onNotificationClick_) onNotificationClick_(message);
  });
}

void SimulatedKirali::SendWebMessage(const std::string& message) {
  Post(0, [this, message] {
    if (onWebMessage_) onWebMessage_(message);
  });
}

void SimulatedKirali::FinishAbTest(bool changed, const std::string& abConfig) {
  Post(0, [this, changed, abConfig] {
    if (onAbFetched_) onAbFetched_(changed, abConfig);
  });
}

void SimulatedKirali::FailRealName(int32_t error, const std::string& errMsg) {
  Post(0, [this, error, errMsg] {
    if (onVerifyFail_) onVerifyFail_(error, errMsg);
  });
}

void SimulatedKirali::PassRealName(bool isAdult) {
  Post(0, [this, isAdult] {
    if (onVerifySuccess_) onVerifySuccess_(isAdult);
  });
}

void SimulatedKirali::TriggerAntiAddiction(const AntiAddictionResult& result) {
  Post(0, [this, result] {
    if (onAntiAddiction_) onAntiAddiction_(result);
  });
}

// ---------------------------------------------------------------- the advert

void SimulatedKirali::PlayAdvert(AdvertKind kind, std::function<void(bool)> onEnd) {
  // The stored callback doubles as the sign that an advert is playing, so it must be set from the
  // start of an advert until its end.
  if (advertEnd_) {
    // One screen at a time: a second one fails to play at once.
    Post(0, [onEnd] { onEnd(false); });
    return;
  }
  advertEnd_ = std::move(onEnd);
  // Marks this advert for its delayed answers. If it has serial 1, its end moves the counter to 2
  // and the next advert gets 3, so an answer still holding 1 is ignored.
  uint64_t serial = ++advertSerial_;
  if (script_.playFails) {
    Note("视频播放失败");
    Post(0.2f, [this, serial] {
      if (serial == advertSerial_ && advertEnd_) EndAdvert(false);
    });
    return;
  }
  Node* canvas = ViewManager::instance ? ViewManager::instance->GetNode() : nullptr;
  // The slot stays taken: later requests fail until CloseAdvert is called.
  if (!canvas) return;  // nothing to draw on: the advert runs unseen until closed
  Ref<Node> canvasRef(canvas);
  float seconds = script_.advertSeconds;
  Assets::Load<Prefab>(kAdvertTemplate, [this, serial, kind, seconds, canvasRef](std::shared_ptr<Prefab> prefab) {
    // The pointer comparison comes first because it reads no member, and this object may have been
    // destroyed while the prefab loaded. The other two tests catch an advert that ended meanwhile.
    if (g_current != this || serial != advertSerial_ || !advertEnd_) return;
    Node* parent = canvasRef.Get();
    if (!prefab || !parent) {
      Note(std::string("the advert screen cannot be shown: ") + kAdvertTemplate);
      EndAdvert(false);
      return;
    }
    Node* n = prefab->Instantiate(parent);
    n->SetAsLastSibling();
    n->SetActive(true);
    if (auto* ad = n->GetComponent<SimulatedAdvert>()) {
      ad->Begin(kind == AdvertKind::Reward, seconds, [this, serial] {
        if (serial == advertSerial_ && advertEnd_) CloseAdvert();
      });
    }
    advertNode_ = n;
  });
}

void SimulatedKirali::ShowPanel() {
  // Set before the load, so Pump asks once and does not start another load each frame, even if
  // this one fails.
  panelAsked_ = true;
  Ref<Node> canvasRef(ViewManager::instance->GetNode());
  Assets::Load<Prefab>(kPanelTemplate, [this, canvasRef](std::shared_ptr<Prefab> prefab) {
    Node* parent = canvasRef.Get();
    if (g_current != this || !parent) return;
    if (!prefab) {
      Log::Warning(std::string("the simulated SDK's panel cannot be shown: ") + kPanelTemplate);
      return;
    }
    Node* n = prefab->Instantiate(parent);
    // Above the game's layers and toasts; a shown advert goes above it in turn.
    n->SetAsLastSibling();
    n->SetActive(true);
    panelNode_ = n;
  });
}

void SimulatedKirali::CloseAdvert() {
  if (advertEnd_) EndAdvert(true);
}

void SimulatedKirali::EndAdvert(bool closed) {
  // The slot is freed before the callback is posted, so a callback that asks for another advert
  // finds it empty. The explicit null is needed because a moved-from std::function may still hold
  // something.
  auto onEnd = std::move(advertEnd_);
  advertEnd_ = nullptr;
  ++advertSerial_;
  if (Node* n = advertNode_.Get()) Node::Destroy(n);
  advertNode_ = nullptr;
  // Posted rather than called, since this may be running inside the advert's own close click.
  Post(0, [onEnd, closed] { onEnd(closed); });
}

}  // namespace vz
