#pragma once

#include "core/ListenerManager.h"
#include "engine/foundation/Math.h"
#include "ui/BaseView.h"

namespace vz {

class Text;
class TouchDrag;
class UICLineRenderer;

/// The main map: a wide town picture dragged sideways, a button per level, gold and
/// vitality, settings and role. Owns the music while shown.
class MainView : public BaseView {
  VZ_COMPONENT(MainView)
 public:
  Node* MapNode = nullptr;
  TouchDrag* MapDrag = nullptr;
  Text* textCoin = nullptr;
  Text* textPower = nullptr;
  /// The trail from the last finished level to the next one, drawn under the pins.
  UICLineRenderer* pathLine = nullptr;
  /// The main button's second line: the name of the level it opens.
  Text* textLevel = nullptr;
  static constexpr float _mapW = 2160;
  static constexpr float _mapH = 1560;

  void OnBlockBtnClick();
  void OnOpenGame01();
  void OnOpenGame02();
  void OnOpenGame03();
  void OnOpenGame04();
  void OnOpenGame05();
  void OnOpenGame06();
  void OpenFruitsGame();
  void OpenSetting();
  void OnRoleBtnClick();
  /// Back on the map asks whether to quit.
  bool OnBackKey() override;
  void RefreshUI(const EventData& data = {});
  /// Fits the map to the screen height and sets the drag bounds.
  void LayoutMap();
  /// Draws the trail to the current level.
  void RefreshPath();
  /// Lights the saved level's pin, stamps the finished ones and names the level on the
  /// main button.
  void RefreshMarks();

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Coins from the middle of the screen into the gold counter.
  void FlyCoins();

  Vec2 laidOutFor_;         ///< the screen size the map was last fitted to
  float laidOutScale_ = 0;  ///< and the canvas scale then
  int pathLevel_ = 0;       ///< the level the trail was drawn for
  int marksLevel_ = 0;      ///< the level the marks were set for
  size_t marksDone_ = 0;    ///< and how many levels were finished then
  float shownGold_ = -1;    ///< the gold the counter showed last; -1 before the first showing
};

}  // namespace vz
