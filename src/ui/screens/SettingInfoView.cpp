/*
 * Loads the saved switches into the toggles at start; each later change is written to the shared
 * player record, saved, then applied. Platform requests go through one table of function pointers,
 * where an unset one is skipped.
 */
#include "ui/screens/SettingInfoView.h"

#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "engine/widgets/Toggle.h"
#include "player/PlayerPrefsManager.h"

namespace vz {
namespace {
SettingInfoView::PhoneServices g_phone;
bool OnPhone() {
  RuntimePlatform p = Application::Platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
}  // namespace

// Replaces the whole table, so a pointer left null here drops the one set before.
void SettingInfoView::SetPhoneServices(PhoneServices services) { g_phone = services; }

void SettingInfoView::Start() {
  const UserData& u = PlayerPrefsManager::userData();
  if (ExpressADToggle) ExpressADToggle->SetIsOn(u.isExpressAD);
  if (SoundToggle) SoundToggle->SetIsOn(!u.isMuteAudio);
  if (MusicToggle) MusicToggle->SetIsOn(u.isMusicOn);
}

void SettingInfoView::ChangeSound(bool isOn) {
  PlayerPrefsManager::userData().isMuteAudio = !isOn;
  PlayerPrefsManager::Save();
  PlayerPrefsManager::ApplyAudioSwitches();
}

void SettingInfoView::ChangeMusic(bool isOn) {
  PlayerPrefsManager::userData().isMusicOn = isOn;
  PlayerPrefsManager::Save();
  PlayerPrefsManager::ApplyAudioSwitches();
}

void SettingInfoView::ChangeExpressAD(bool isOn) {
  Log::Info(std::string("---个性广告---:") + (isOn ? "True" : "False"));
  PlayerPrefsManager::userData().isExpressAD = isOn;
  PlayerPrefsManager::Save();
  // The hook receives no value, so the new choice has to be in the record before this call.
  if (g_phone.applyExpressAD) g_phone.applyExpressAD();
}

void SettingInfoView::JumpToPhoneSetting() {
  Log::Info("跳转手机设置");
  if (OnPhone() && g_phone.jumpToSetting) g_phone.jumpToSetting();
}

}  // namespace vz
