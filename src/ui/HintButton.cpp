/*
 * Opens the hint view with its text, unless that is empty.
 */
#include "ui/HintButton.h"

#include "ui/ViewManager.h"

namespace vz {

void HintButton::ShowHint() {
  if (hint.empty()) return;
  ViewManager::OpenView(ViewType::HintView, {hint});
}

}  // namespace vz
