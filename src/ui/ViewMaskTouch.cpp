/*
 * Turns a tap on the mask into a close request for the shown view with the highest sibling index
 * in the configured layer.
 */
#include "ui/ViewMaskTouch.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/BaseView.h"
#include "ui/ViewManager.h"

namespace vz {

void ViewMaskTouch::OnPointerClick(PointerEventData&) {
  std::vector<BaseView*> shown = ViewManager::GetViewListByViewLayer(viewLayer, true);
  // Without this return, max_element would yield the end iterator, which must not be dereferenced.
  if (shown.empty()) return;
  BaseView* top = *std::max_element(shown.begin(), shown.end(),
                                    [](BaseView* a, BaseView* b) { return a->viewSiblingIndex < b->viewSiblingIndex; });
  if (top->touchMaskClose && top->GetNode()->ActiveSelf()) top->OnBlcakMaskTouchClose(false);
}

}  // namespace vz
