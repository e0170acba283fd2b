#include "engine/widgets/Button.h"

namespace vz {

void Button::OnPointerClick(PointerEventData&) {
  if (!MayReact()) return;
  onClick.Invoke();
}

void Button::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  onClick.RemoveAllListeners();
}

}  // namespace vz
