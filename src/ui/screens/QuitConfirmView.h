#pragma once

#include "ui/BaseView.h"

namespace vz {

/// Asks, from the map, whether the player really wants to leave the game. Staying (the
/// button, the back key, a tap beside the card) closes it; leaving saves the record and
/// ends the game as the window's own close button does.
class QuitConfirmView : public BaseView {
  VZ_COMPONENT(QuitConfirmView)
 public:
  void OnQuitClick();
};

}  // namespace vz
