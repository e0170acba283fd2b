#pragma once
// The carriage level: Vazurur sleeps across the aisle; the player holds the wake button
// so that three passengers can pass within the time limit.

#include <string>

#include "core/ListenerManager.h"
#include "levels/LevelView.h"

namespace vz {

class Scrollbar;
class Text;
class ZerivTrigger;

class Level01 : public LevelView {
  VZ_COMPONENT(Level01)
 public:
  Text* textCoin = nullptr;
  Text* textPower = nullptr;
  ZerivTrigger* Zeriv01 = nullptr;
  ZerivTrigger* Zeriv02 = nullptr;
  ZerivTrigger* Zeriv03 = nullptr;
  Scrollbar* scrollbar = nullptr;
  /// Start, half and end markers; each has children "no" (unreached) and "can" (reached).
  std::vector<Node*> scrollbarPoint;
  Text* txtScrollbar = nullptr;
  Text* ScuessCount = nullptr;
  float totalTime = 60;

  float curTime = 0;
  bool isOpen = false;
  bool isCloseView = false;
  bool isplaySound = false;

  void OnCloseClick();
  void OnFail();
  void ShowEndTipsFailView();
  void RefreshUI(const EventData& data = {});
  /// Ends the run without another ending (a passenger tripped).
  void MarkEnded() { isCloseView = true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Init();
  void OpenTips();
  void CloseTips();
  void ChangeTime();
  void ShowTimeLeft();
  void SetCount(int n);
  void isyes(int i);
  void UnlightMarkers();
  void playTime();
  void ZerivControl();
  void ShowEndTipsSuccessView();
  void SuccessCallBack();
  void FailCallBack();
  void Show(ZerivTrigger* z, bool shown);
};

}  // namespace vz
