#pragma once
// The peeping level: Vazurur leans over to read his colleague Xiaozi's screen without being
// caught (the mechanic is LongPressBtn's), then answers the question she springs on him.

#include "core/ListenerManager.h"
#include "engine/foundation/Math.h"
#include "levels/LevelView.h"

namespace vz {

class SkeletonGraphic;
class Text;

class Level02View : public LevelView {
  VZ_COMPONENT(Level02View)
 public:
  Text* textCoin = nullptr;
  Text* textPower = nullptr;
  /// Xiaozi; carries "map2end".
  SkeletonGraphic* xiaohongSpine = nullptr;
  Node* part1 = nullptr;
  Node* part2 = nullptr;
  Node* imageleft = nullptr;
  Node* imageLeftUper = nullptr;
  Node* imageFace = nullptr;
  Node* targetImage = nullptr;

  /// Scene positions of the dragged image and the face, taken when the screen is created.
  Vec3 originPos;
  Vec3 originFacePos;

  /// Answer A: the clever answer, wins.
  void OnBtnAClick();
  /// Answer B: the trap, loses.
  void OnBtnBClick();
  void OnCloseClick();
  void RefreshUI(const EventData& data = {});
  /// Claims the one answer of this showing; false when one was already given.
  bool TakeAnswer();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SuccessCallBack();
  void ShowFailView();
  void FailCallBack();

  bool answered_ = false;
};

}  // namespace vz
