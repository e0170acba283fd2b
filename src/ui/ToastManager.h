#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vz {

class Node;

/// Short messages that stack in a vertical layout and vanish after two seconds each.
class ToastManager : public Component {
  VZ_COMPONENT(ToastManager)
 public:
  /// Set on the component's first frame.
  static inline ToastManager* instance = nullptr;
  Node* toastLayoutGroup = nullptr;
  /// The toast template; its first child carries the message label.
  Node* tipsGo = nullptr;

  /// Shows a toast; nothing when the toast component has not run its first frame yet.
  static void ShowToast(const std::string& strText);
  /// As ShowToast, for text from outside the game (notifications, web pages): shown
  /// exactly as written, without rich-text tags, control characters as blanks, and cut
  /// to kPlainMaxChars characters.
  static void ShowPlainToast(const std::string& strText);
  static constexpr size_t kPlainMaxChars = 400;
  /// `strText` with control characters as blanks, cut to `maxChars` characters (and an
  /// ellipsis) when longer.
  static std::string PlainText(const std::string& strText, size_t maxChars = kPlainMaxChars);

 protected:
  void Start() override { instance = this; }
  static void Show(const std::string& strText, bool richText);
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace vz
