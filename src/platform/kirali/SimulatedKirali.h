#pragma once
// SimulatedKirali: a stand-in for the publisher's SDK, for desktop runs of the phone code
// (--platform android) and for tests. It answers as the real SDK must: callbacks arrive
// on the main thread, from the frame loop, never inside the call that caused them. It
// records every call the game makes, in order, and a script says how it behaves
// (start-up, load times, failures); tests and developers raise the outside events
// (pushes, web messages, A/B results, real-name and anti-addiction notices).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AndroidBridge.h"
#include "engine/scene/Node.h"
#include "platform/kirali/KiraliApi.h"

namespace vz {

class SimulatedKirali : public KiraliApi,
                        private KiraliApi::Core,
                        private KiraliApi::RealName,
                        private KiraliApi::Push,
                        private KiraliApi::DevKit,
                        private KiraliApi::Analytics,
                        private KiraliApi::AdMediation,
                        private KiraliApi::DebugLog {
 public:
  struct Script {
    bool startupSucceeds = true;
    float startupSeconds = 0.5f;
    int32_t startupErrorCode = 1001;
    std::string startupErrorMessage = "network unavailable";
    InitInfo info{"7153208864120", "7153208865311", "ss-5f1c2a90", "uu-40021"};
    /// Answers of the A/B-value reads, by key; other keys get their default.
    std::map<std::string, std::string> abValues;
    /// Seconds after a successful start-up at which the A/B configuration arrives by
    /// itself (changed, `abConfig`); negative: only when FinishAbTest asks.
    float abFetchSeconds = -1;
    std::string abConfig = R"({"key":"B"})";
    float rewardLoadSeconds = 1.0f;
    /// That many rewarded loads fail before one succeeds.
    int rewardLoadFailures = 0;
    /// Shown videos (either kind) fail to play.
    bool playFails = false;
    float fullScreenLoadSeconds = 1.0f;
    /// How long a shown advert runs before it can be closed.
    float advertSeconds = 5.0f;
    /// Puts the developer's panel (SimulatedSdkPanel) over the game once its canvas is up.
    bool showPanel = false;
  };
  enum class AdvertKind { Reward, FullScreen };

  SimulatedKirali();
  explicit SimulatedKirali(Script script);
  ~SimulatedKirali() override;
  SimulatedKirali(const SimulatedKirali&) = delete;
  SimulatedKirali& operator=(const SimulatedKirali&) = delete;

  /// The simulated SDK made last, while it lives; null otherwise.
  static SimulatedKirali* Current();

  Script& GetScript() { return script_; }
  /// Every call the game made, in order: "Role.Operation" with its arguments in brackets.
  const std::vector<std::string>& Calls() const { return calls_; }
  /// How many calls start with `prefix`.
  int CountCalls(const std::string& prefix) const;
  /// The SDK's own debug log: what the game wrote there and what the SDK noted itself.
  const std::vector<std::string>& DebugLines() const { return debugLines_; }

  // Outside events; each reaches the game on a later frame.
  void ArrivePush(const PushMessage& message);
  void ClickNotification(const PushMessage& message);
  void SendWebMessage(const std::string& message);
  void FinishAbTest(bool changed, const std::string& abConfig);
  void FailRealName(int32_t error, const std::string& errMsg);
  void PassRealName(bool isAdult);
  void TriggerAntiAddiction(const AntiAddictionResult& result);

  /// A phone activity that records the methods called on it (and says so with a toast).
  std::shared_ptr<AndroidActivity> Activity() { return activity_; }
  /// True while an advert plays.
  bool IsAdvertPlaying() const { return static_cast<bool>(advertEnd_); }
  /// Ends the playing advert as the player's close would.
  void CloseAdvert();

  // KiraliApi
  KiraliApi::Core& GetCore() override { return *this; }
  KiraliApi::RealName& GetRealName() override { return *this; }
  KiraliApi::Push& GetPush() override { return *this; }
  KiraliApi::DevKit& GetDevKit() override { return *this; }
  KiraliApi::Analytics& GetAnalytics() override { return *this; }
  KiraliApi::AdMediation& GetAdMediation() override { return *this; }
  KiraliApi::DebugLog& GetDebugLog() override { return *this; }
  std::unique_ptr<RewardVideoAd> NewRewardVideoAd() override;
  std::unique_ptr<FullScreenVideoAd> NewFullScreenVideoAd() override;

  // For the simulated loaders.
  /// Runs `fn` from the frame loop once `delaySeconds` of game time have passed (at the
  /// earliest on the next frame).
  void Post(float delaySeconds, std::function<void()> fn);
  void Record(const std::string& call);
  void Note(const std::string& text);
  /// Plays an advert full screen; `onEnd` gets true when the player closes it, false when
  /// it fails to play. One at a time.
  void PlayAdvert(AdvertKind kind, std::function<void(bool closed)> onEnd);

 private:
  // Core
  void Initialise(std::function<void(const InitInfo&)> onSuccess, ErrorCallback onFail) override;
  // RealName
  void SetCallbacks(ErrorCallback onVerifyFail, std::function<void(bool)> onVerifySuccess,
                    std::function<void(const AntiAddictionResult&)> onAntiAddiction) override;
  // Push
  void RegisterCallbacks(PushCallback onNotificationClick, PushCallback onPushArrive) override;
  void StartLaunchActivity() override;
  // DevKit
  void RegisterDeepLinkCallback(TextCallback onMessage) override;
  // Analytics
  void RegisterAbListener(std::function<void(bool, const std::string&)> onFetched) override;
  std::string GetAbValue(const std::string& key, const std::string& defaultValue) override;
  std::string GetSsId() override;
  std::string GetDeviceId() override;
  // AdMediation
  void BlockPersonalisedAds(bool block) override;
  // DebugLog
  void Write(const std::string& text) override;

  void Pump();
  void EndAdvert(bool closed);
  void ShowPanel();

  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  Script script_;
  std::vector<std::string> calls_;
  std::vector<std::string> debugLines_;
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
  int hookId_ = 0;
  void* hookApp_ = nullptr;
  std::shared_ptr<AndroidActivity> activity_;
  std::function<void(bool)> advertEnd_;
  uint64_t advertSerial_ = 0;  // moves on when an advert ends, so late answers for it are ignored
  Ref<Node> advertNode_;
  bool panelAsked_ = false;
  Ref<Node> panelNode_;

  std::function<void(const InitInfo&)> onInitSuccess_;
  ErrorCallback onInitFail_;
  ErrorCallback onVerifyFail_;
  std::function<void(bool)> onVerifySuccess_;
  std::function<void(const AntiAddictionResult&)> onAntiAddiction_;
  PushCallback onNotificationClick_;
  PushCallback onPushArrive_;
  TextCallback onWebMessage_;
  std::function<void(bool, const std::string&)> onAbFetched_;
};

}  // namespace vz
