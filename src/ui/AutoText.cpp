#include "ui/AutoText.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace vz {
namespace {
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// A high surrogate without its partner at the end is left out until the partner comes.
std::string ToUtf8(const std::u16string& u, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    uint32_t cp = u[i];
    if (cp >= 0xD800 && cp < 0xDC00) {
      if (i + 1 >= count) break;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (u[++i] - 0xDC00);
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}
}  // namespace

void AutoText::PlayText(const std::string& content, float t) {
  text = GetNode()->GetComponent<Text>();
  str = text ? text->text() : std::string();
  if (!content.empty()) str = content;
  time = t;
  if (text) text->SetText("");
  s.clear();
  units_ = ToUtf16(str);
  shown_ = 0;
  startTime_ = Time::time;
  startFrame_ = Time::frameCount;
  playing_ = true;
  if (units_.empty()) Finish();
}

void AutoText::Update() {
  if (!playing_) return;
  if (Time::frameCount > startFrame_ && Input::GetMouseButtonDown(0)) {
    Finish();
    return;
  }
  double elapsed = Time::time - startTime_;
  size_t due = time > 0 ? static_cast<size_t>(std::floor(elapsed / time + 1e-4)) : units_.size();
  due = std::min(due, units_.size());
  if (due == shown_) return;
  shown_ = due;
  s = ToUtf8(units_, shown_);
  if (text) text->SetText(s);
  if (shown_ == units_.size()) Finish();
}

void AutoText::Finish() {
  s = str;
  if (text) text->SetText(str);
  playing_ = false;
}

}  // namespace vz
