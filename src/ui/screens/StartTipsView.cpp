#include "ui/screens/StartTipsView.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"

namespace vz {
namespace {
template <class T>
T Arg(const ViewData& data, size_t i, T fallback = T{}) {
  if (i >= data.size()) return fallback;
  if (const T* v = std::any_cast<T>(&data[i])) return *v;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const char* const* c = std::any_cast<const char*>(&data[i])) return *c;
  }
  return fallback;
}

void CallOnce(FailCallBack& cb) {
  // Taken out first, so a callback that opens the panel again gets a clean slate.
  Action run = cb.callBack;
  if (run) run();
}
}  // namespace

void StartTipsView::OnOpen(const ViewData& data) {
  if (content) content->SetLocalPosition({-630, 0, 0});
  isViewClosed = false;
  std::string tips = Arg<std::string>(data, 0), desc = Arg<std::string>(data, 1);
  callback = Arg<FailCallBack>(data, 2);
  if (textTips) textTips->SetText(tips);
  if (textDesc) textDesc->SetText(desc);
  if (content) Tween::LocalMoveX(content, 0, 1);
  Invoke(&StartTipsView::CloseStartView, 3);
}

void StartTipsView::CloseStartView() {
  if (!isViewClosed) Close(false);
}

void StartTipsView::OnDisable() {
  isViewClosed = true;
  CallOnce(callback);
}

void EndTipsView::OnOpen(const ViewData& data) {
  isViewClosed = false;
  std::string remark = Arg<std::string>(data, 0);
  bool success = Arg<bool>(data, 1);
  callback = Arg<FailCallBack>(data, 2);
  if (successContent) successContent->SetActive(success);
  if (failContent) failContent->SetActive(!success);
  Node* panel = success ? successContent : failContent;
  Text* label = success ? textTipsSuccess : textTipsFail;
  if (panel) panel->SetLocalPosition({-740, 0, 0});
  if (label) label->SetText(remark);
  if (panel) Tween::LocalMoveX(panel, 0, 1);
  Invoke(&EndTipsView::CloseEndView, 3);
}

void EndTipsView::CloseEndView() {
  if (!isViewClosed) Close(false);
}

void EndTipsView::OnDisable() {
  isViewClosed = true;
  CallOnce(callback);
}

}  // namespace vz
