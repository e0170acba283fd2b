/*
 * Sizes a message row from the inside out: text width, text height, bubble, then the row height
 * given to the layout. Awake, OnEnable and SetData all end in Fit, so the text may be set before
 * or after the row is shown.
 */
#include "levels/chat/ChatBubble.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LayoutElement.h"

namespace vz {

void ChatBubble::Awake() { Fit(); }
void ChatBubble::OnEnable() { Fit(); }

void ChatBubble::SetData(const std::string& data) {
  if (textTalk) textTalk->SetText(data);
  Fit();
}

void ChatBubble::Fit() {
  float rowHeight = minRowHeight;
  if (textTalk && bubble) {
    Node* label = textTalk->GetNode();
    float width = std::min(std::ceil(textTalk->preferredWidth()) + 2, maxTextWidth);
    // The width goes in before the height is asked for, as wrapping depends on it.
    label->SetSizeDelta({width, label->SizeDelta().y});
    float height = std::ceil(textTalk->preferredHeight());
    label->SetSizeDelta({width, height});
    // With the default padding, text 40 high needs 92, is raised to 100 and sits 30 below the top.
    float bubbleHeight = std::max(minBubbleHeight, height + padTop + padBottom);
    bubble->SetSizeDelta({width + padTail + padSide, bubbleHeight});
    // The text sits in the middle of the bubble's height, off the tail side.
    Vec2 p = label->AnchoredPosition();
    label->SetAnchoredPosition({p.x, -(bubbleHeight - height) / 2});
    rowHeight = std::max(rowHeight, bubbleTop + bubbleHeight + rowBottom);
  }
  LayoutElement* le = GetNode()->GetComponent<LayoutElement>();
  if (!le) le = GetNode()->AddComponent<LayoutElement>();
  le->preferredHeight = rowHeight;
}

}  // namespace vz
