/*
 * Spreads a label's letters by moving the vertices of its finished mesh. Line lengths are counted
 * from the raw text, then matched to the vertex stream at six vertices per unit. Enabling and
 * disabling mark the vertices dirty, so the spacing is applied or dropped.
 */
#include "ui/TextSpacing.h"

#include <sstream>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"

namespace vz {

void TextSpacing::OnEnable() {
  if (auto* t = GetNode()->GetComponent<Text>()) t->SetVerticesDirty();
}

void TextSpacing::OnDisable() {
  if (auto* t = GetNode()->GetComponent<Text>()) t->SetVerticesDirty();
}

void TextSpacing::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled() || vh.currentVertCount() == 0) return;
  Text* text = GetNode()->GetComponent<Text>();
  if (!text) {
    Log::Error("Missing Text component");
    return;
  }
  // Line lengths in UTF-16 units, each but the last with its line feed.
  std::vector<int> lengths;
  int current = 0;
  const std::string& raw = text->text();
  for (size_t i = 0; i < raw.size();) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    // A byte that starts no valid sequence counts as one, so the loop advances.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    current += len == 4 ? 2 : 1;
    if (c == '\n') {
      lengths.push_back(current);
      current = 0;
    }
    i += len;
  }
  lengths.push_back(current);

  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const int count = static_cast<int>(stream.size());
  int start = 0;
  for (int len : lengths) {
    int end = start + 6 * len - 1;
    // Starting at 6 leaves the first character in place; the next six vertices move by one
    // Spacing, the six after by two.
    for (int j = start + 6; j <= end && j < count; ++j) {
      UIVertex v = stream[j];
      v.position.x += Spacing * static_cast<float>((j - start) / 6);
      stream[j] = v;
      // Stream vertices 0, 1, 2 and 4 carry the quad's four corners; 3 and 5 are skipped.
      int q = j / 6, r = j % 6;
      if (r <= 2) {
        vh.SetUIVertex(v, q * 4 + r);
      } else if (r == 4) {
        vh.SetUIVertex(v, q * 4 + 3);
      }
    }
    start = end + 1;
  }
}

}  // namespace vz
