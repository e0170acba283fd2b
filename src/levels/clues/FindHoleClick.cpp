#include "levels/clues/FindHoleClick.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace vz {

void FindHoleClick::OnEnable() {
  // Every showing starts without the last run's marker.
  HideMarker();
  ListenerManager::Add(GEventType::HidePoint, Bind(this, &FindHoleClick::HideMarker));
}

void FindHoleClick::OnDisable() {
  ListenerManager::Remove(GEventType::HidePoint, Bind(this, &FindHoleClick::HideMarker));
}

void FindHoleClick::HideMarker(const EventData&) {
  if (image) image->GetNode()->SetActive(false);
}

void FindHoleClick::OnPointerDown(PointerEventData& e) {
  ListenerManager::Trigger(GEventType::HideAllPoint);
  if (!image) return;
  Node* marker = image->GetNode();
  // The press is in screen pixels; the marker lives in its parent's canvas units.
  Vec2 local;
  Node* space = marker->Parent() ? marker->Parent() : GetNode();
  if (Canvas::ScreenPointToLocalPointInRectangle(space, e.position, local))
    marker->SetLocalPosition({local.x, local.y, 0});
  marker->SetActive(true);
}

void FindHoleClick::OnPointerUp(PointerEventData&) {}

}  // namespace vz
