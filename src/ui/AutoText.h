#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vz {

class Text;

/// Typewriter label: reveals its text one character (UTF-16 unit) at a time; a tap
/// anywhere shows the rest at once.
class AutoText : public Component {
  VZ_COMPONENT(AutoText)
 public:
  std::string str;     ///< the full text
  std::string s;       ///< the part shown so far
  float time = 0.05f;  ///< seconds per character
  Text* text = nullptr;

  /// Reveals `content` (or, when empty, the label's current text) at `time` s per character.
  void PlayText(const std::string& content, float time);
  bool IsPlaying() const { return playing_; }

 protected:
  void Update() override;

 private:
  void Finish();
  bool playing_ = false;
  std::u16string units_;
  size_t shown_ = 0;
  double startTime_ = 0;
  long long startFrame_ = 0;
};

}  // namespace vz
