#pragma once
// ViewManager: opens views by type, loading and instantiating each template the first
// time, stacks them on the seven layers in opening order, keeps one current content
// view, places the window mask and tells views when they are on top. Its registry is
// static; the component sits on the root of the main canvas.

#include <map>
#include <string>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"
#include "ui/BaseView.h"

namespace vz {

class ViewManager : public Component {
  VZ_COMPONENT(ViewManager)
 public:
  static inline ViewManager* instance = nullptr;
  /// The exit code when a screen the game cannot run without (the canvas, the loading
  /// screen, the map) is missing or broken.
  static constexpr int kMissingScreenExitCode = 5;

  // Set in the canvas template.
  Node* contentLayer = nullptr;
  Node* navigationBarLayer = nullptr;
  Node* windowLayer = nullptr;
  Node* tipsLayer = nullptr;
  Node* guideLayer = nullptr;
  Node* alterLayer = nullptr;
  Node* loadingLayer = nullptr;
  Node* windowsMask = nullptr;
  std::vector<Node*> blackMaskLsit;
  Node* UIPoolRoot = nullptr;
  Node* cavansRectTransform = nullptr;

  /// Opens (or re-opens) the view; completes later when its template must first load.
  static void OpenView(ViewType viewType, const ViewData& data = {});
  /// Hides the view, or with `bClenaUp` destroys it; unregistered types are ignored.
  static void CloseView(ViewType viewType, bool bClenaUp = false, bool bSortView = true);
  static bool IsViewOpened(ViewType viewType);
  /// A view's template is still loading: the view will open shortly.
  static bool AnyViewLoading();
  /// Opens the content view that was current before the last change.
  static void ReturnPreContentView();
  static std::vector<BaseView*> GetViewListByViewLayer(ViewLayer viewLayer, bool isActive = false);
  static Node* GetLayerGameObject(ViewLayer viewLayer);
  static std::string GetPrefabPathByGViewType(ViewType viewType);
  static Vec2 GetCanvasSize();

  // Read access for the game and its tests.
  static BaseView* GetView(ViewType viewType);
  static BaseView* CurrentContentView();
  static ViewType PreContentViewType();
  static int32_t SeqSeed();
  /// Match height (1) when width / height is at least 18/31, otherwise width (0).
  static float MatchForScreen(Vec2 screen);
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void DoOpenView(ViewType viewType, BaseView* view, const ViewData& data);
  static void QueueSort(ViewLayer layer);
  static void SortQueued();
  static void DoSortView(ViewLayer layer);
  void FollowScreen();
  int lateHook_ = 0;
  int backKeyHook_ = 0;
  Vec2 appliedScreen_;
};

}  // namespace vz
