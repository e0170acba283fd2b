#include "levels/fruits/Level03View.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "levels/SpineHelper.h"
#include "ui/ViewManager.h"

namespace vz {

void Level03View::Start() {
  Node* n = GetNode();
  if (Node* m = n->Find("Image")) screenMask = m->GetComponent<Image>();
  if (Node* s = n->Find("spine (1)")) openAnimation = s->GetComponent<SpineHelper>();
  if (!openAnimation) {
    // Without its animation the intro goes straight on rather than hanging.
    ToFruitsGame();
    return;
  }
  openAnimation->PlayAnim(0, "animation", false);
  openAnimation->BindCallBack(Bind(this, &Level03View::OpenFinish));
  // An animation that cannot play (its data missing) would never report its end.
  if (!openAnimation->HasHandlers() || !openAnimation->TrackEntry()) OpenFinish("");
}

bool Level03View::OnBackKey() {
  ViewManager::OpenView(ViewType::MainView, {});
  Close(true);
  return true;
}

void Level03View::OpenFinish(const std::string&) {
  if (requested_ || IsInvoking(&Level03View::ToFruitsGame)) return;
  Invoke(&Level03View::ToFruitsGame, 0.2f);
}

void Level03View::ToFruitsGame() {
  if (requested_) return;
  requested_ = true;
  Action open = Guard([] { ViewManager::OpenView(ViewType::FruitsGameView, {}); });
  if (!screenMask) {
    open();
    return;
  }
  Tween::ColorTo(screenMask, Color::White(), 0.2f).OnComplete(open);
}

}  // namespace vz
