/*
 * Slides in a closing remark and hides it by timer or back key; both go through CloseEndView,
 * while the callback runs from OnDisable, however the view was hidden.
 */
#include "ui/screens/EndTipsView.h"

#include <string>

#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "ui/ViewArg.h"

namespace vz {

void EndTipsView::OnOpen(const ViewData& data) {
  isViewClosed = false;
  std::string remark = ViewArg<std::string>(data, 0);
  bool success = ViewArg<bool>(data, 1);
  callback = ViewArg<FailCallBack>(data, 2);
  if (successContent) successContent->SetActive(success);
  if (failContent) failContent->SetActive(!success);
  Node* panel = success ? successContent : failContent;
  Text* label = success ? textTipsSuccess : textTipsFail;
  // Starting at x = -740 gives the one-second tween to 0 its distance.
  if (panel) panel->SetLocalPosition({-740, 0, 0});
  if (label) label->SetText(remark);
  if (panel) Tween::LocalMoveX(panel, 0, 1);
  Invoke(&EndTipsView::CloseEndView, 3);
}

void EndTipsView::CloseEndView() {
  // After an early close, a timer call that still arrives finds the flag set by OnDisable.
  if (!isViewClosed) Close(false);
}

bool EndTipsView::OnBackKey() {
  CloseEndView();
  return true;
}

void EndTipsView::OnDisable() {
  isViewClosed = true;
  RunFailCallBack(callback);
}

}  // namespace vz
