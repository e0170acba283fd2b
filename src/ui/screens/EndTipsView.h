#pragma once

#include "ui/BaseView.h"
#include "ui/FailCallBack.h"

namespace vz {

class Text;

/// A level's closing remark, in its success or failure look; closes itself after 3 s and
/// calls the level back when hidden.
class EndTipsView : public BaseView {
  VZ_COMPONENT(EndTipsView)
 public:
  Node* successContent = nullptr;
  Node* failContent = nullptr;
  Text* textTipsSuccess = nullptr;
  Text* textTipsFail = nullptr;
  FailCallBack callback;
  bool isViewClosed = false;

  void OnOpen(const ViewData& data) override;
  void CloseEndView();
  /// Back closes the remark early; the result follows as when it closes by itself.
  bool OnBackKey() override;

 protected:
  void OnDisable() override;
};

}  // namespace vz
