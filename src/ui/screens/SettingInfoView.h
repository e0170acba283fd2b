#pragma once

#include "ui/BaseView.h"

namespace vz {

class Toggle;

/// Settings: the sound and music switches, the personalised-advert switch and the jump to
/// the phone's settings. Each switch is saved at once and takes effect at once.
class SettingInfoView : public BaseView {
  VZ_COMPONENT(SettingInfoView)
 public:
  Toggle* ExpressADToggle = nullptr;
  /// On: the game is heard (the saved isMuteAudio is its opposite).
  Toggle* SoundToggle = nullptr;
  /// On: the music plays (when the game is heard at all).
  Toggle* MusicToggle = nullptr;

  void ChangeExpressAD(bool isOn);
  void ChangeSound(bool isOn);
  void ChangeMusic(bool isOn);
  void JumpToPhoneSetting();

  /// Where the two requests go: the platform services, installed at start-up (the
  /// screens sit below the platform layer). Unset, nothing more happens.
  struct PhoneServices {
    /// Applies the saved personalised-advert choice to the SDK (every platform).
    void (*applyExpressAD)() = nullptr;
    /// Opens the phone's settings (asked only on Android and iOS).
    void (*jumpToSetting)() = nullptr;
  };
  static void SetPhoneServices(PhoneServices services);

 protected:
  void Start() override;
};

}  // namespace vz
