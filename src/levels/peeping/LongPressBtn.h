#pragma once
// The peeping mechanic: press on the peeping area and drag left to lean over to Xiaozi's
// screen. While he leans she may turn to look; still leaning when she has looked, he is
// caught. Five whole seconds of peeping, gathered over several leans, open the question.

#include "engine/foundation/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"

namespace vz {

class LevelView;
class SkeletonGraphic;
class Text;

class LongPressBtn : public Component, public IPointerDownHandler, public IPointerUpHandler {
  VZ_COMPONENT(LongPressBtn)
 public:
  /// Canvas units of drag for the full lean of the face.
  static constexpr float kFullDrag = 140;
  /// Local x of the dragged image at or beyond which he leans (to the left).
  static constexpr float kLeanX = -70;
  /// The dragged image goes no further right than this.
  static constexpr float kRightStop = 70;
  /// Seconds of peeping that open the question.
  static constexpr int kNeededSeconds = 5;

  Node* partOneObj = nullptr;
  Node* partTwoObj = nullptr;
  SkeletonGraphic* xiaohongSpine = nullptr;
  SkeletonGraphic* vazururSpine = nullptr;
  SkeletonGraphic* tipsSpine = nullptr;
  Node* faceStart = nullptr;
  /// A marker: its local position and scale are the face's end pose.
  Node* faceEnd = nullptr;
  Node* imageTarget = nullptr;
  Node* hand = nullptr;
  Node* imageLeft = nullptr;
  Node* imageLeftUper = nullptr;
  Node* imageTalkBg = nullptr;
  Node* imageTalk = nullptr;
  Text* textIconTips = nullptr;
  Text* textTips = nullptr;
  Text* textPeepingTips = nullptr;
  /// Seconds until Xiaozi notices a lean; set again at the start of every lean.
  float interval = 0.5f;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  /// A wrong answer in the second part.
  void AnswerWrong();

  // Read by the level and its tests.
  int TotalPeepingTime() const { return totalPeepingTime; }
  bool IsPeeping() const { return isPeeping; }
  bool IsFail() const { return isFail; }
  bool IsSecondPart() const { return isSecondPart; }
  float Progress() const { return per; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void DragStep();
  void FaceStep();
  void StartPeeping();
  void Notice();
  void HeadBack();
  void JudgeIsPeeping();
  void ShowSecondPart();
  void ShowFailView();
  void ShowFailView1();
  void OpenFailTips(const char* text);
  void FailStep();
  /// Puts the dragged image and the face back at their rest poses.
  void RestorePoses();
  void PlayXiaohong(const char* animation, bool reinitialise);
  void ShowProgress();
  /// Finger movement along x since the press, in canvas units.
  float DragDistance() const;
  LevelView* Level() const;

  bool isMouseDown = false;
  bool isPeeping = false;
  bool isStartCount = false;
  bool isStartPeeping = false;
  bool isXiaoHongKnown = false;
  bool isSecondPart = false;
  bool isFail = false;
  bool isCanProgressMove = true;
  Vec2 originMousePos;
  Vec3 originImagePos;
  Vec3 originFacePos;
  Vec3 endFacePos;
  Vec3 endFaceScale{1, 1, 1};
  bool posesRecorded_ = false;
  float per = 0;
  /// Game time (Time::time) at which the current lean began.
  double startTime = 0;
  int totalPeepingTime = 0;
};

}  // namespace vz
