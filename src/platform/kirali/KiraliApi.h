#pragma once
// KiraliApi: the publisher's game-services SDK as the game sees it, one interface per
// role. A phone build puts the real SDK behind it; desktop runs and tests use
// SimulatedKirali. Every callback must arrive on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vz {

class KiraliApi {
 public:
  /// What the core reports on a successful start-up.
  struct InitInfo {
    std::string deviceId;
    std::string installId;
    std::string ssId;
    std::string userUniqueId;
  };
  /// A push notification. Its texts and addresses come from outside the game.
  struct PushMessage {
    int32_t from = 0;
    std::string title;
    std::string text;
    std::string imgUrl;
    std::string openUrl;
    int64_t msgId = 0;
  };
  /// An anti-addiction notice.
  struct AntiAddictionResult {
    bool AutoPopup = false;   ///< the SDK has already shown its play-time dialog
    int32_t CanPlayTime = 0;  ///< play time still allowed
  };

  using TextCallback = std::function<void(const std::string&)>;
  using ErrorCallback = std::function<void(int32_t code, const std::string& message)>;
  using PushCallback = std::function<void(const PushMessage&)>;

  class Core {
   public:
    virtual ~Core() = default;
    /// Starts the SDK; exactly one of the two callbacks follows, later.
    virtual void Initialise(std::function<void(const InitInfo&)> onSuccess, ErrorCallback onFail) = 0;
  };

  class RealName {
   public:
    virtual ~RealName() = default;
    virtual void SetCallbacks(ErrorCallback onVerifyFail, std::function<void(bool isAdult)> onVerifySuccess,
                              std::function<void(const AntiAddictionResult&)> onAntiAddiction) = 0;
  };

  class Push {
   public:
    virtual ~Push() = default;
    virtual void RegisterCallbacks(PushCallback onNotificationClick, PushCallback onPushArrive) = 0;
    /// Brings the game's main activity to the front.
    virtual void StartLaunchActivity() = 0;
  };

  class DevKit {
   public:
    virtual ~DevKit() = default;
    /// `onMessage` gets what an in-app web page sends.
    virtual void RegisterDeepLinkCallback(TextCallback onMessage) = 0;
  };

  class Analytics {
   public:
    virtual ~Analytics() = default;
    /// Called when the A/B configuration has been fetched.
    virtual void RegisterAbListener(std::function<void(bool changed, const std::string& abConfig)> onFetched) = 0;
    virtual std::string GetAbValue(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::string GetSsId() = 0;
    virtual std::string GetDeviceId() = 0;
  };

  class AdMediation {
   public:
    virtual ~AdMediation() = default;
    virtual void BlockPersonalisedAds(bool block) = 0;
  };

  class RewardVideoAd {
   public:
    virtual ~RewardVideoAd() = default;
    /// Keeps `onResult` (it gets "true" when a shown video is closed, "false" when one
    /// fails to play) and starts a load unless one runs or a video is loaded.
    virtual void Initialise(const std::string& androidId, const std::string& iosId, TextCallback onResult) = 0;
    /// Plays a loaded video; true also while a load still runs (then nothing plays).
    virtual bool Show() = 0;
  };

  class FullScreenVideoAd {
   public:
    virtual ~FullScreenVideoAd() = default;
    /// Starts a load unless one runs or a video is loaded.
    virtual void Initialise(const std::string& androidId, const std::string& iosId) = 0;
    /// Plays the loaded video; once it is closed the next one loads by itself.
    virtual void Show() = 0;
  };

  class DebugLog {
   public:
    virtual ~DebugLog() = default;
    /// Writes to the SDK's own debug log.
    virtual void Write(const std::string& text) = 0;
  };

  virtual ~KiraliApi() = default;
  virtual Core& GetCore() = 0;
  virtual RealName& GetRealName() = 0;
  virtual Push& GetPush() = 0;
  virtual DevKit& GetDevKit() = 0;
  virtual Analytics& GetAnalytics() = 0;
  virtual AdMediation& GetAdMediation() = 0;
  virtual DebugLog& GetDebugLog() = 0;
  virtual std::unique_ptr<RewardVideoAd> NewRewardVideoAd() = 0;
  virtual std::unique_ptr<FullScreenVideoAd> NewFullScreenVideoAd() = 0;
};

}  // namespace vz
