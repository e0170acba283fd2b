#pragma once

#include "ui/BaseView.h"

namespace vz {

class Scrollbar;
class Image;

/// The first screen: the logo bounces in while the bar fills, then the start button.
class LoadingView : public BaseView {
  VZ_COMPONENT(LoadingView)
 public:
  Scrollbar* PGBar = nullptr;
  Node* beginGame = nullptr;
  Image* logo = nullptr;
  float _step = 3;  ///< seconds the bar takes to fill

  void ShowAgreement();
  void ShowPrivacy();

 protected:
  void Awake() override;
  /// Nothing to go back to before the map: the key is taken and does nothing.
  bool OnBackKey() override { return true; }
  void Start() override;
  void Update() override;

 private:
  void FinishBar();
  bool finishing_ = false;
};

}  // namespace vz
