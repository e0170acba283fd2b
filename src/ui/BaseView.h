#pragma once
// BaseView: the base of every screen and panel. The view manager places it by its
// settings; window views pop in when shown and pop out when closed.

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "ui/ViewType.h"

namespace vz {

class BaseView : public Component {
  VZ_COMPONENT(BaseView)
 public:
  ViewLayer viewLayer = ViewLayer::Window;
  /// Content layer: hidden when another content view opens.
  bool CanHide = true;
  /// Window layer: the window mask sits directly beneath this view while it is shown.
  bool isMask = false;
  /// A tap on the mask closes this view when it is the top-most shown one of its layer.
  bool touchMaskClose = true;
  /// Window layer: pop in when shown, pop out when closing.
  bool IsWindowOpenAni = true;

  ViewType viewType = ViewType::MainView;
  int32_t openCount = 0;
  bool isTop = false;
  int32_t viewSiblingIndex = 0;

  /// Called on every open, before the node is shown.
  virtual void OnOpen(const ViewData& data);
  /// Became the top of its layer.
  virtual void OnTop();
  /// Stopped being the top of its layer.
  virtual void OffTop();
  /// Closed with clean-up: destroys the view's node.
  virtual void OnClean();
  /// The pop-in has finished.
  virtual void OnWindowOpenAniEnd();
  /// Closes this view: with the pop-out for animated windows, at once otherwise.
  virtual void Close(bool bClean = false);
  /// The mask beneath this view was tapped.
  virtual void OnBlcakMaskTouchClose(bool bClean = false);

  void PlayBaseOpenAni();
  void PlayBaseCloseAni(Action callBack = nullptr);
  bool IsAnimating() const { return _sequence.IsActive(); }

 protected:
  /// The shown hook: starts the pop-in for animated windows. Overrides call it first.
  void OnEnable() override;

  Sequence _sequence;
  bool _bClean = false;
};

}  // namespace vz
