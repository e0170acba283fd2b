/*
 * Caps a progress value and pushes it to an image or to segment nodes, as the mode says.
 */
#include "ui/ProgressBar.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace vz {

void ProgressBar::SetProgress(float value) {
  _progress = value > 1 ? 1 : value;
  Redraw();
}

void ProgressBar::Redraw() {
  // Every mode needs barImage, NODES included, because its node is fetched before the switch.
  if (!barImage) return;
  Node* bar = barImage->GetNode();
  switch (mode) {
    case ProgressBarMode::HORIZONTAL:
      bar->SetSizeDelta({totalLength * _progress, bar->SizeDelta().y});
      break;
    case ProgressBarMode::VERTICAL:
      bar->SetSizeDelta({bar->SizeDelta().x, totalLength * _progress});
      break;
    case ProgressBarMode::FILLED:
      barImage->SetFillAmount(_progress);
      break;
    case ProgressBarMode::NODES: {
      const float n = static_cast<float>(nodeList.size());
      // Segment i shows from i/n: of four, 0.5 shows three and 0 still shows the first.
      for (size_t i = 0; i < nodeList.size(); ++i)
        if (nodeList[i]) nodeList[i]->SetActive(_progress >= static_cast<float>(i) / n);
      break;
    }
  }
}

}  // namespace vz
