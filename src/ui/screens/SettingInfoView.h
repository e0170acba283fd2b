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

  /// What the publisher SDK does with the two requests on phones; the publisher binding
  /// installs it. Until then phones, like every other platform, get nothing more.
  struct PhoneServices {
    void (*blockPersonalisedAds)(bool block) = nullptr;
    void (*jumpToSetting)() = nullptr;
  };
  static void SetPhoneServices(PhoneServices services);

 protected:
  void Start() override;
};

}  // namespace vz
