#include "ui/BaseView.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "ui/ViewManager.h"

namespace vz {

void BaseView::OnEnable() {
  closing_ = false;
  backPending_ = false;
  if (viewLayer == ViewLayer::Window && IsWindowOpenAni) PlayBaseOpenAni();
}

void BaseView::OnOpen(const ViewData&) {}
void BaseView::OnTop() {}
void BaseView::OffTop() {}
void BaseView::OnWindowOpenAniEnd() {}

void BaseView::OnClean() { Node::Destroy(GetNode()); }

void BaseView::Close(bool bClean) {
  _bClean = bClean;
  if (viewLayer == ViewLayer::Window && IsWindowOpenAni) {
    PlayBaseCloseAni();
  } else {
    ViewManager::CloseView(viewType, bClean, true);
  }
}

void BaseView::OnBlcakMaskTouchClose(bool bClean) { Close(bClean); }

bool BaseView::OnBackKey() {
  // Screens pass the key on unless they name their buttons; a window over them closes.
  bool window = viewLayer != ViewLayer::Content && viewLayer != ViewLayer::Loading;
  if (backButtons.empty() && !window) return false;
  // A close asked for during the pop-in would be dropped; the press waits for its end instead.
  if (_sequence.IsActive() && !closing_) {
    backPending_ = true;
    return true;
  }
  if (backButtons.empty()) {
    Close(false);
    return true;
  }
  for (Button* b : backButtons)
    if (b && b->Click()) break;
  return true;
}

void BaseView::PlayBaseOpenAni() {
  if (_sequence.IsActive()) return;
  Node* n = GetNode();
  _sequence = Sequence::Create();
  _sequence.Append(Tween::Scale(n, 0.0f, 0)).Append(Tween::Scale(n, 1.2f, 0.3f)).Append(Tween::Scale(n, 1.0f, 0.1f));
  Ref<BaseView> self(this);
  _sequence.OnComplete([self] {
    BaseView* v = self.Get();
    if (!v) return;
    v->_sequence.Kill();
    v->_sequence = Sequence();
    v->OnWindowOpenAniEnd();
    if (v->backPending_) {
      v->backPending_ = false;
      v->OnBackKey();
    }
  });
}

void BaseView::PlayBaseCloseAni(Action callBack) {
  if (_sequence.IsActive()) return;
  closing_ = true;
  Node* n = GetNode();
  _sequence = Sequence::Create();
  _sequence.Append(Tween::Scale(n, 1.2f, 0.1f)).Append(Tween::Scale(n, 0.0f, 0.3f));
  Ref<BaseView> self(this);
  _sequence.OnComplete([self, callBack] {
    BaseView* v = self.Get();
    if (!v) return;
    v->_sequence.Kill();
    v->_sequence = Sequence();
    v->closing_ = false;
    if (callBack) {
      callBack();
      return;
    }
    // The clean-up flag is read now, so a Close during the pop-out decides it.
    ViewManager::CloseView(v->viewType, v->_bClean, true);
  });
}

}  // namespace vz
