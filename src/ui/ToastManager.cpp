#include "ui/ToastManager.h"

#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/render/Text.h"

namespace vz {

void ToastManager::ShowToast(const std::string& strText) {
  ToastManager* tm = instance;
  if (!tm || !tm->tipsGo || !tm->toastLayoutGroup) return;
  Node* toast = Node::Instantiate(tm->tipsGo, tm->toastLayoutGroup);
  toast->SetActive(true);
  if (Node* first = toast->GetChild(0))
    if (auto* label = first->GetComponent<Text>()) label->SetText(strText);
  Sequence seq = Sequence::Create();
  seq.AppendInterval(2.0f);
  seq.SetTarget(toast);
  Ref<Node> ref(toast);
  // The sequence has ended by the time this runs; only the node is left to go.
  seq.OnComplete([ref] {
    if (Node* n = ref.Get()) Node::Destroy(n);
  });
}

}  // namespace vz
