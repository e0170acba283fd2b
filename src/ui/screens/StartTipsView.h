#pragma once

#include "ui/BaseView.h"
#include "ui/FailCallBack.h"

namespace vz {

class Text;

/// A level's goal and description, sliding in from the left; closes itself after 3 s and
/// calls the level back when hidden.
class StartTipsView : public BaseView {
  VZ_COMPONENT(StartTipsView)
 public:
  Node* content = nullptr;
  Text* textTips = nullptr;
  Text* textDesc = nullptr;
  FailCallBack callback;
  bool isViewClosed = false;

  void OnOpen(const ViewData& data) override;
  void CloseStartView();
  /// Back closes the tips early; the level goes on as when they close by themselves.
  bool OnBackKey() override;

 protected:
  void OnDisable() override;
};

}  // namespace vz
