#pragma once
// CoinFlight: coins that spring out of a spot and fly into the gold counter when gold is
// added. A one-shot effect: its node removes itself when the last coin has landed.

#include <memory>

#include "engine/foundation/Math.h"

namespace vz {

class Node;
class Texture;

class CoinFlight {
 public:
  static constexpr int kCoins = 14;
  /// New coins under `parent`, from `from` to `to` (both in the parent's space), drawn with
  /// the counter's coin picture.
  static Node* Spawn(Node* parent, Vec2 from, Vec2 to, std::shared_ptr<Texture> coin);
};

}  // namespace vz
