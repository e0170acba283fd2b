#pragma once

#include "ui/BaseView.h"

namespace vz {

class Toggle;

/// Settings: the personalised-advert switch and the jump to the phone's settings.
class SettingInfoView : public BaseView {
  VZ_COMPONENT(SettingInfoView)
 public:
  Toggle* ExpressADToggle = nullptr;

  void ChangeExpressAD(bool isOn);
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
