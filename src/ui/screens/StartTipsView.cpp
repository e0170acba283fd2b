/*
 * Fills the tips from view data entries 0 to 2, slides them in, and runs the callback on disable,
 * whether the timer or back closed them.
 */
#include "ui/screens/StartTipsView.h"

#include <string>

#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "ui/ViewArg.h"

namespace vz {

void StartTipsView::OnOpen(const ViewData& data) {
  if (content) content->SetLocalPosition({-630, 0, 0});
  // OnDisable left this true; unreset, a reopened view would ignore CloseStartView.
  isViewClosed = false;
  std::string tips = ViewArg<std::string>(data, 0), desc = ViewArg<std::string>(data, 1);
  callback = ViewArg<FailCallBack>(data, 2);
  if (textTips) textTips->SetText(tips);
  if (textDesc) textDesc->SetText(desc);
  if (content) Tween::LocalMoveX(content, 0, 1);
  Invoke(&StartTipsView::CloseStartView, 3);
}

void StartTipsView::CloseStartView() {
  if (!isViewClosed) Close(false);
}

bool StartTipsView::OnBackKey() {
  CloseStartView();
  return true;
}

void StartTipsView::OnDisable() {
  isViewClosed = true;
  RunFailCallBack(callback);
}

}  // namespace vz
