#pragma once
// ChatBubble: one message row of a chat: an avatar, perhaps a name, and a bubble whose size
// follows its text, wrapped at `maxTextWidth`. The row asks the list's layout for the height
// it needs, so bubbles of one line and of three stack without gaps or overlaps.

#include <string>

#include "engine/scene/Component.h"

namespace vz {

class Text;

class ChatBubble : public Component {
  VZ_COMPONENT(ChatBubble)
 public:
  Text* textTalk = nullptr;
  /// The bubble's picture (nine-sliced); its top edge is `bubbleTop` below the row's top.
  Node* bubble = nullptr;
  /// Longest line of text before it wraps, canvas units.
  float maxTextWidth = 600;
  /// Room between the text and the bubble's edges: the side with the tail, the other side,
  /// top and bottom.
  float padTail = 44, padSide = 32, padTop = 26, padBottom = 26;
  float minBubbleHeight = 100;
  float bubbleTop = 0;
  /// The row is never lower than this (the avatar's height and margins).
  float minRowHeight = 150;
  /// Room below the bubble.
  float rowBottom = 24;

  /// Sets the message's text and refits the bubble.
  void SetData(const std::string& data);
  /// Sizes the text, the bubble and the row to the text as it stands.
  void Fit();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace vz
