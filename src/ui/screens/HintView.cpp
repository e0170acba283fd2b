/*
 * Puts the hint passed as the first argument into the label, if set.
 */
#include "ui/screens/HintView.h"

#include <string>

#include "engine/render/Text.h"
#include "ui/ViewArg.h"

namespace vz {

void HintView::OnOpen(const ViewData& data) {
  if (textHint) textHint->SetText(ViewArg<std::string>(data, 0));
}

}  // namespace vz
