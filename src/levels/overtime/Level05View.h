#pragma once
// The overtime level: on a rare free weekend the boss messages Vazurur to come in, and the
// player must turn him down over four reply turns and one sticker. One path wins; any
// other reply loses at once.

#include "levels/chat/ChatView.h"

namespace vz {

class SkeletonGraphic;

class Level05View : public ChatView {
  VZ_COMPONENT(Level05View)
 public:
  /// The level's own start panel, shown when the level starts.
  Node* startTips = nullptr;
  /// Slides out to the left when the start panel closes.
  Node* startTf = nullptr;
  /// Hidden when the level starts; the level never shows it.
  Node* endTips = nullptr;
  /// The reaction played for sticker 0 ("animation").
  SkeletonGraphic* bikongSpine = nullptr;

  bool isStartClosed = false;

  void OnStartTipsClick();
  void OnChooseAClick();
  void OnChooseBClick();
  void OnEmoBtnClick(int index);
  void OnCloseClick();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CloseStartTips();
  void ShowBossTalk();
  void ShowChooseView();
  void ShowBossTalk2();
  void ShowBossTalk3();
  void ShowBossTalk4();
  void ShowBossEmo4();
  void ShowEmoView();
  void ShowBossTalk5();
  void ShowSuccesslEndTips();
  void ShowFailEndTips();
  void SuccessCallBack();
  void FailCallBack();

  float startTfRestX_ = 0;
};

}  // namespace vz
