#pragma once
// FruitsGameLogic: the fruit stacking game on the play field. One fruit at a time hangs at
// the spawn point; the player drags it sideways and lets go; dropped fruits pile up under
// physics and the total price of the pile is the score. A dashed guide line drops from the
// hanging fruit to the first surface below it.
//
// Positions are world (canvas) units, origin at the screen's centre, y up: the drag, the
// clamp to the field's width, the drop threshold (the bottom 15 % of the canvas), the
// fall-out line (50 below the field's bottom) and the guide line's floor (the field's
// bottom) all follow the play field's rectangle, so the game plays the same at every
// window size.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"

namespace vz {

class FruitsGameView;
class Image;
class Node;
class RawImage;
class Rigidbody2D;

class FruitsGameLogic : public Component {
  VZ_COMPONENT(FruitsGameLogic)
 public:
  enum class FruitsType : int { APPLE = 0, BANANA, BLUEBERRY, CARAMBOLA, ORANGE, STRAWBERRY, WATERMELON };
  static constexpr int kFruitsTypeCount = 7;
  /// Where the fruit templates live; the template name and ".prefab.json" follow.
  static constexpr const char* kFruitsFolder = "Views/FruitsGameView/Prefabs/Fruits/";
  /// Canvas units the dash texture covers before it repeats.
  static constexpr float kLineRepeat = 714;
  /// How fast the wall behind and the guide line's dashes drift, in texture repeats per
  /// second. Both move in whole screen pixels, so the frames between steps stay as they were.
  static constexpr float kBackgroundSpeed = 0.02f;
  static constexpr float kLineSpeed = 0.05f;

  FruitsGameLogic();

  // Set in the scene.
  std::vector<int> theFirstThreeFruits;  ///< FruitsType values, consumed from the front
  int passScore = 11;
  int maxScore = 30;
  /// Gravity scale a settled fruit gets so the pile holds together (our gravity is a real
  /// 9.81 m/s² at 100 units per metre, so a small factor does what 50 did in a pixel world).
  float settledGravityScale = 2;

  // State, readable by the screen and the tests.
  std::array<std::string, kFruitsTypeCount> fruitsNames;
  FruitsType curType = FruitsType::APPLE;
  Node* curFriuts = nullptr;
  Rigidbody2D* curFriutsRigidBody = nullptr;
  Node* line = nullptr;
  RawImage* lineRawImage = nullptr;
  RawImage* background = nullptr;
  Node* fruitsRoot = nullptr;
  Node* spawnPosition = nullptr;
  int curScore = 0;
  bool gameEnd = false;
  Vec3 touchPosition;  ///< world units, the pointer at the last drag frame
  bool isSpawn = false;
  float colliderHight = 0;  ///< world y of the surface under the guide line

  /// Ends the game and shows the result; bound to the checkout control.
  void ToResult();
  /// Clears the pile and hangs a fresh fruit; `button` turns once. Does nothing after the end.
  void ReTry(Node* button);
  /// The same, the button given by its path under the screen (template form).
  void ReTryByPath(const std::string& buttonPath);

  /// The field's rectangle in world units.
  float FieldLeft() const;
  float FieldRight() const;
  float FieldBottom() const;
  /// Below this world y a fruit has left the field.
  float FallOutY() const { return FieldBottom() - 50; }
  /// The pile's total now, counted afresh (what CheckScore would show).
  int CountScore() const;
  /// Spawn requests made so far (each one loads a template).
  int SpawnCount() const { return static_cast<int>(spawnHistory_.size()); }
  const std::vector<FruitsType>& SpawnHistory() const { return spawnHistory_; }
  /// A template load is under way.
  bool IsLoading() const { return loading_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  FruitsGameView* View() const;
  void SpawnFruits();
  void OnFruitLoaded(uint32_t request, FruitsType type, Node* templateRoot);
  void MoveFruits();
  void CheckNewFruits();
  void CheckScore();
  bool CheckPassGame();
  void CheckOutScreen();
  void CheckRay();
  void LineUV();
  void ScrollBackground();
  /// Screen pixels per world unit along y on this field's canvas (0 without one).
  float PixelsPerUnit() const;
  void PlaceLine(Vec3 world);
  Vec2 PointerWorld() const;
  bool PointerOnButton() const;

  uint32_t spawnRequest_ = 0;  ///< the latest request; older loads arriving late are dropped
  bool loading_ = false;
  bool pressTracked_ = false;   ///< the held pointer's position is in touchPosition
  bool pressOnButton_ = false;  ///< the held press began on a button: it moves nothing
  bool resultShown_ = false;
  int missingInARow_ = 0;  ///< fruit templates that failed to load one after another
  // How far the wall and the dashes have drifted, in texture repeats (kept below 1); what
  // is shown is this rounded down to whole pixels.
  float backgroundDrift_ = 0;
  float lineDrift_ = 0;
  std::vector<FruitsType> spawnHistory_;
};

}  // namespace vz
