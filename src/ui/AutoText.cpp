/*
 * Reveals a label's text over time. PlayText takes the text and start time, Update works out from
 * the elapsed time how much is due, and Finish shows the whole text and stops.
 */
#include "ui/AutoText.h"

#include <cmath>

#include "engine/foundation/Time.h"
#include "engine/foundation/Utf8.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"

namespace vz {
void AutoText::PlayText(const std::string& content, float t) {
  text = GetNode()->GetComponent<Text>();
  // Read before the label is cleared below, or replaying its own text would find nothing.
  str = text ? text->text() : std::string();
  if (!content.empty()) str = content;
  time = t;
  if (text) text->SetText("");
  s.clear();
  units_ = Utf8ToUtf16(str);
  shown_ = 0;
  startTime_ = Time::time;
  startFrame_ = Time::frameCount;
  playing_ = true;
  if (units_.empty()) Finish();
}

void AutoText::Update() {
  if (!playing_) return;
  // The frame check keeps the tap that started the text from also finishing it.
  if (Time::frameCount > startFrame_ && Input::GetMouseButtonDown(0)) {
    Finish();
    return;
  }
  double elapsed = Time::time - startTime_;
  // The small addition absorbs rounding: 0.15 s at 0.05 s each can divide to just under 3, which
  // floor would turn into 2.
  size_t due = time > 0 ? static_cast<size_t>(std::floor(elapsed / time + 1e-4)) : units_.size();
  due = std::min(due, units_.size());
  if (due == shown_) return;
  shown_ = due;
  s = Utf16ToUtf8(units_, shown_);
  if (text) text->SetText(s);
  if (shown_ == units_.size()) Finish();
}

void AutoText::Finish() {
  s = str;
  if (text) text->SetText(str);
  playing_ = false;
}

}  // namespace vz
