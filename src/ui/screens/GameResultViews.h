#pragma once

#include "ui/BaseView.h"

namespace vz {

/// After a won level: on to the next level or back to the map, 100 gold either way.
class GameSuccessView : public BaseView {
  VZ_COMPONENT(GameSuccessView)
 public:
  /// The success scene; plays its animation once when the screen is shown.
  Node* succSpine = nullptr;

  void OnBtnNextClick();
  void OnBtnBackClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// After a lost level: try the same level again, or back to the map.
class GameFailView : public BaseView {
  VZ_COMPONENT(GameFailView)
 public:
  Node* failSpine = nullptr;

  void OnBtnRetryClick();
  void OnCloseClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// How the result scenes animate when shown and stop when hidden; the skeletal runtime
/// installs its own, until then they stand still.
struct ResultSceneHooks {
  static inline void (*play)(Node* scene) = nullptr;
  static inline void (*stop)(Node* scene) = nullptr;
};

}  // namespace vz
