#pragma once
// BaseView: the base of every screen and panel. The view manager places it by its
// settings; window views pop in when shown and pop out when closed.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "ui/ViewType.h"

namespace vz {

class Button;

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
  /// What the back key presses on this view: the first of these that is shown and may be
  /// pressed now (a panel's own answer before the close button beneath it). Empty: a
  /// window closes; a content screen lets the key pass on to the views beneath.
  std::vector<Button*> backButtons;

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
  /// The back key reached this view, the top-most shown one it has not passed yet. True
  /// when the view answers it, so it goes no further down (even if nothing could be
  /// pressed just now); false lets it pass on. By default: the back buttons (or, for a
  /// window without any, its closing), at once, or when the pop-in ends if under way.
  virtual bool OnBackKey();

  void PlayBaseOpenAni();
  void PlayBaseCloseAni(Action callBack = nullptr);
  bool IsAnimating() const { return _sequence.IsActive(); }
  /// Popping out: closed already as far as the player is concerned.
  bool IsClosing() const { return closing_; }

 protected:
  /// The shown hook: starts the pop-in for animated windows. Overrides call it first.
  void OnEnable() override;

  Sequence _sequence;
  bool _bClean = false;

 private:
  bool closing_ = false;
  bool backPending_ = false;  ///< the back key was pressed during the pop-in
};

}  // namespace vz
