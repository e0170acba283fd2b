#include "ui/ToastManager.h"

#include "engine/foundation/Utf8.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"

namespace vz {

void ToastManager::ShowToast(const std::string& strText) { Show(strText, true); }

void ToastManager::ShowPlainToast(const std::string& strText) { Show(PlainText(strText), false); }

std::string ToastManager::PlainText(const std::string& strText, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < strText.size();) {
    uint32_t cp = Utf8Decode(strText, i);
    if (chars == maxChars) {
      out += "…";
      break;
    }
    if (cp < 0x20 || cp == 0x7f) cp = ' ';
    Utf8Append(out, cp);
    ++chars;
  }
  return out;
}

void ToastManager::Show(const std::string& strText, bool richText) {
  ToastManager* tm = instance;
  if (!tm || !tm->tipsGo || !tm->toastLayoutGroup) return;
  Node* toast = Node::Instantiate(tm->tipsGo, tm->toastLayoutGroup);
  toast->SetActive(true);
  if (Node* first = toast->GetChild(0))
    if (auto* label = first->GetComponent<Text>()) {
      label->supportRichText = richText;
      label->SetText(strText);
      // A long message grows its toast downwards instead of spilling over its edges.
      Vec2 size = toast->SizeDelta();
      float needed = label->preferredHeight() + 40;
      if (needed > size.y) toast->SetSizeDelta({size.x, needed});
    }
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
