#pragma once
// FruitsGameView: the fruit game screen. It hosts the play field (FruitsGameLogic), shows
// the opening tips, the running total against the target with a progress slider, the boss
// whose mood follows the total, and the result window. Every visit is a fresh screen: its
// buttons close it with clean-up.

#include "core/ListenerManager.h"
#include "levels/LevelView.h"

namespace vz {

class Slider;
class SpineHelper;
class Text;

class FruitsGameView : public LevelView {
  VZ_COMPONENT(FruitsGameView)
 public:
  /// The screen last created; the game logic reaches the screen through it.
  static inline FruitsGameView* instance = nullptr;

  Text* curFruitsPrice = nullptr;
  Text* resultFruitsPrice = nullptr;
  Text* infoText = nullptr;
  Text* buttonText = nullptr;
  Text* textCoin = nullptr;
  Text* textPower = nullptr;
  Node* resultWindow = nullptr;
  Node* winIcon = nullptr;
  Node* lostIcon = nullptr;
  Slider* slider = nullptr;
  SpineHelper* bossSpine = nullptr;
  /// The opening tips have closed and the game takes input.
  bool IsOpenEnd = false;
  bool isWin = false;
  float targetValue = 0;

  /// Name of the win flourish under the boss's node.
  static constexpr const char* kFlourishName = "Flourish";

  /// Shows the total against the target; the total turns green once it has reached it.
  void SetCurFruitsPrice(int curPrice, int maxPrice);
  /// The boss's mood 1, 2 or 3; the animation playing is not restarted.
  void SetBossAnimation(int index);
  /// The win flourish pops up.
  void PassAnimation();
  /// Opens the result window.
  void ToResult(int curPrice, bool isWin);
  /// The result window's button: the success or failure screen. Acts once.
  void ToNextLevel();
  void BackToMainView();
  void RefreshUI(const EventData& data = {});
  /// The result window is shown.
  bool ResultShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OpenLater();
  bool leaving_ = false;
};

}  // namespace vz
