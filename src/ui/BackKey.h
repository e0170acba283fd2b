#pragma once
// BackKey: what one press of the back key (Esc, the phone's back button) does. Overlays
// drawn over every screen (the developer's SDK menu, a full-screen advert) are asked
// first, the newest first; then the shown views, from the top layer down and the latest
// opened first, until one answers (BaseView::OnBackKey). While a screen is still being
// loaded the press does nothing, so it cannot land on the screen beneath the new one.

#include <functional>

namespace vz {

class BackKey {
 public:
  /// Asks whoever is on top to answer one press; false when nobody did.
  static bool Press();
  /// Adds an overlay's answer: it returns true when it took the press. Returns an id.
  static int AddOverlay(std::function<bool()> answer);
  static void RemoveOverlay(int id);
  static void ResetForTests();
};

}  // namespace vz
