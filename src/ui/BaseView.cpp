#include "ui/BaseView.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "ui/ViewManager.h"

namespace vz {

void BaseView::OnEnable() {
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
  });
}

void BaseView::PlayBaseCloseAni(Action callBack) {
  if (_sequence.IsActive()) return;
  Node* n = GetNode();
  _sequence = Sequence::Create();
  _sequence.Append(Tween::Scale(n, 1.2f, 0.1f)).Append(Tween::Scale(n, 0.0f, 0.3f));
  Ref<BaseView> self(this);
  _sequence.OnComplete([self, callBack] {
    BaseView* v = self.Get();
    if (!v) return;
    v->_sequence.Kill();
    v->_sequence = Sequence();
    if (callBack) {
      callBack();
      return;
    }
    // The clean-up flag is read now, so a Close during the pop-out decides it.
    ViewManager::CloseView(v->viewType, v->_bClean, true);
  });
}

}  // namespace vz
