#pragma once
// The group chat level: the boss hands out the year-end bonus in the company group, the
// colleagues thank him, and Vazurur must answer. Two reply turns and perhaps a sticker
// decide between two good endings and three bad ones.

#include "levels/chat/ChatView.h"
#include "levels/groupchat/RoadType.h"

namespace vz {

class Level04View : public ChatView {
  VZ_COMPONENT(Level04View)
 public:
  RoadType roadType = RoadType::Default;

  void OnChooseAClick();
  void OnChooseBClick();
  void OnWabiziClick();
  void OnTiaoxinClick();
  void OnNuliClick();
  void OnJiayouClick();
  void OnCloseClick();

 protected:
  void OnEnable() override;

 private:
  void ShowBossTalk();
  void ShowJiaTalk();
  void ShowYiTalk();
  void ShowChooseView1();
  void ShowChooseA2();
  void ShowChooseB2();
  void ShowBossTalk2A();
  void ShowBossTalk2B();
  void ShowBossTalk3A();
  void ShowBossTalk3B();
  void Talk3A();
  void Talk3B();
  void Talk3C();
  void ShowEmoView();
  void OnSticker(int message, bool rude);
  void BossShowRoad1();
  void BossShowRoad3();
  void BossShowRoad5();
  void Road3();
  void ShowEndTipsView();
  void ShowEndTipsFailView();
  void SuccessCallBack();
  void FailCallBack();
};

}  // namespace vz
