/*
 * Opens, closes and orders views, keeping one registered instance per view type. An open reuses
 * the registered view or loads its template first; both paths end in DoOpenView, which numbers the
 * view, shows it and queues its layer. The queued layers are sorted once per frame in a late hook,
 * where the window mask is placed and OffTop and OnTop are called. The bookkeeping sits in a
 * static State, apart from the component, which supplies the layer nodes and the frame hooks.
 */
#include "ui/ViewManager.h"

#include <algorithm>

#include "core/GameConfig.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "ui/BackKey.h"
#include "ui/ToastManager.h"

namespace vz {
namespace {
struct State {
  // Hidden views stay in here, so opening one again needs no load.
  std::map<ViewType, Ref<BaseView>> viewDictionary;
  // Grows by 3 with each open, so the first views get 4, 7 and 10, and a higher number means
  // opened later.
  int32_t nSeqSeed = 1;
  Ref<BaseView> curCententView;
  ViewType preCententViewType = ViewType::MainView;
  std::vector<ViewLayer> sortViewTaskList;
  Vec2 canvasSize;
  // Types whose template is loading, with the data of the latest open asked for meanwhile.
  std::map<ViewType, ViewData> loading;
};
State& S() {
  static State s;
  return s;
}

// Finds the live view of a type, dropping a stale entry on the way; callers need not check
// IsDestroyed again.
BaseView* Registered(ViewType t) {
  auto& d = S().viewDictionary;
  auto it = d.find(t);
  if (it == d.end()) return nullptr;
  BaseView* v = it->second.Get();
  if (!v || v->IsDestroyed()) {
    d.erase(it);  // destroyed behind the manager's back
    return nullptr;
  }
  return v;
}

// A screen that cannot be opened leaves the player where they were (nothing was hidden
// for it yet), and tells them.
void ReportOpenFailure(ViewType viewType) {
  if (viewType == ViewType::LoadingView || viewType == ViewType::MainView) {
    // Without these there is nothing to play on.
    Log::Error("start-up stopped: the screen template " + ViewManager::GetPrefabPathByGViewType(viewType) +
               " is missing or broken");
    if (Application* app = Application::Current()) app->Quit(ViewManager::kMissingScreenExitCode);
    return;
  }
  ToastManager::ShowToast("界面打开失败，请稍后再试");
}

constexpr float kHeightRatio = 0.58064514f;  // 18/31 as a 32-bit float
}  // namespace

float ViewManager::MatchForScreen(Vec2 screen) {
  if (screen.y <= 0) return 0;
  // 1080x1920 gives 0.5625 and so 0; 1200x1920 gives 0.625 and so 1.
  return screen.x / screen.y >= kHeightRatio ? 1.0f : 0.0f;
}

void ViewManager::Awake() {
  bool debug = GameConfig::DebugOn();
  for (Node* m : blackMaskLsit)
    if (m) m->SetActive(!debug);
  cavansRectTransform = GetNode();
  if (auto* scaler = GetNode()->GetComponent<CanvasScaler>()) {
    Application* app = Application::Current();
    scaler->matchWidthOrHeight = MatchForScreen(app ? app->ScreenSize() : Vec2{1080, 1920});
  }
  instance = this;
  if (auto* canvas = GetNode()->GetComponent<Canvas>()) {
    // Refreshed after the match is set, so the size stored next reflects it.
    canvas->Refresh();
    S().canvasSize = GetNode()->RectSize();
  }
  if (Application* app = Application::Current()) {
    // Remembered so that FollowScreen does nothing until the size changes.
    appliedScreen_ = app->ScreenSize();
    lateHook_ = app->AddFrameHook(FramePhase::Late, [this] {
      FollowScreen();
      SortQueued();
    });
    // Once the canvas is there; before it (start-up) the key has nothing to act on.
    backKeyHook_ = app->AddFrameHook(FramePhase::Early, [] {
      if (Input::GetKeyDown(Key::Back)) BackKey::Press();
    });
  }
}

void ViewManager::FollowScreen() {
  // A resized window keeps the canvas rules: the ratio decides the match again.
  Application* app = Application::Current();
  if (!app || app->ScreenSize() == appliedScreen_) return;
  appliedScreen_ = app->ScreenSize();
  if (auto* scaler = GetNode()->GetComponent<CanvasScaler>())
    scaler->matchWidthOrHeight = MatchForScreen(appliedScreen_);
  if (auto* canvas = GetNode()->GetComponent<Canvas>()) {
    canvas->Refresh();
    S().canvasSize = GetNode()->RectSize();
  }
}

void ViewManager::OnDestroy() {
  if (Application* app = Application::Current()) {
    // The late hook captures this, so it must not outlive the component.
    if (lateHook_) app->RemoveFrameHook(lateHook_);
    if (backKeyHook_) app->RemoveFrameHook(backKeyHook_);
  }
  // Another manager that has since become the instance is left in place.
  if (instance == this) instance = nullptr;
}

std::string ViewManager::GetPrefabPathByGViewType(ViewType t) {
  std::string n(EnumHelper::ToName(t));
  return "Views/" + n + "/Prefabs/" + n + ".prefab.json";
}

Node* ViewManager::GetLayerGameObject(ViewLayer layer) {
  ViewManager* vm = instance;
  if (!vm) return nullptr;
  switch (layer) {
    case ViewLayer::Content:
      return vm->contentLayer;
    case ViewLayer::NavigtionBar:
      return vm->navigationBarLayer;
    case ViewLayer::Window:
      return vm->windowLayer;
    case ViewLayer::Tips:
      return vm->tipsLayer;
    case ViewLayer::Guide:
      return vm->guideLayer;
    case ViewLayer::Alert:
      return vm->alterLayer;
    case ViewLayer::Loading:
      return vm->loadingLayer;
  }
  return nullptr;
}

Vec2 ViewManager::GetCanvasSize() { return S().canvasSize; }

void ViewManager::OpenView(ViewType viewType, const ViewData& data) {
  if (BaseView* v = Registered(viewType)) {
    DoOpenView(viewType, v, data);
    return;
  }
  // A second open while the template loads (a double tap) makes no second copy: the one
  // load opens the view once, with the latest data.
  auto& loading = S().loading;
  if (auto it = loading.find(viewType); it != loading.end()) {
    it->second = data;
    return;
  }
  // Entered before the load starts, because the callback gives up when it finds no entry. While it
  // is here AnyViewLoading is true and the back key does nothing.
  loading[viewType] = data;
  Assets::Load<Prefab>(GetPrefabPathByGViewType(viewType), [viewType](std::shared_ptr<Prefab> prefab) {
    auto& pending = S().loading;
    auto it = pending.find(viewType);
    if (it == pending.end()) return;  // the registry was reset meanwhile
    ViewData openData = std::move(it->second);
    // Erased before the template is checked, so a failed load also ends the loading state and a
    // later open can try again.
    pending.erase(it);
    BaseView* view = nullptr;
    if (!prefab || !prefab->Root()) {
      Log::Error("界面预设不存在");
    } else {
      // Instantiate straight under the view's layer, so that a template stored shown
      // already sits on the canvas when its shown hook runs.
      Node* parent = nullptr;
      if (auto* tv = prefab->Root()->GetComponent<BaseView>()) parent = GetLayerGameObject(tv->viewLayer);
      // Covers a template without a BaseView on its root as well as a layer node that is not set.
      if (!parent && instance) parent = instance->GetNode();
      Node* node = prefab->Instantiate(parent);
      view = node->GetComponent<BaseView>();
      if (!view) {
        Log::Error("界面未挂载BaseView脚本");
        Node::Destroy(node);
      }
    }
    if (!view) {
      ReportOpenFailure(viewType);
      return;
    }
    DoOpenView(viewType, view, openData);
  });
}

// Shared end of both open paths. On a first open, OnOpen runs before the view is registered and
// shown, so GetView still returns null for its type in there.
void ViewManager::DoOpenView(ViewType viewType, BaseView* view, const ViewData& data) {
  if (!view) return;
  State& s = S();
  s.nSeqSeed += 3;
  bool repeatOpen = false;
  switch (view->viewLayer) {
    case ViewLayer::Window:
      if (view->isMask && instance && instance->windowsMask) {
        instance->windowsMask->SetActive(true);
        // The window's own graphic stops taking touches, so a tap on it can reach the mask
        // beneath.
        if (view->touchMaskClose)
          if (auto* g = view->GetNode()->GetComponent<Graphic>()) g->raycastTarget = false;
      }
      break;
    case ViewLayer::Content: {
      BaseView* cur = s.curCententView.Get();
      // Reopening the current screen neither hides it nor changes the previous type. A screen with
      // CanHide off stays shown under the new one.
      if (cur && !cur->IsDestroyed() && cur->viewType != viewType) {
        s.preCententViewType = cur->viewType;
        if (cur->CanHide) CloseView(cur->viewType, false, false);
      }
      s.curCententView = view;
      // A content view that is never hidden gets OnOpen only the first time; later opens still
      // raise openCount and its order.
      repeatOpen = !view->CanHide && view->openCount > 0;
      break;
    }
    default:
      break;
  }
  view->viewSiblingIndex = s.nSeqSeed;
  view->viewType = viewType;
  Node* node = view->GetNode();
  node->SetAsLastSibling();
  if (!repeatOpen) view->OnOpen(data);
  view->openCount += 1;
  if (Node* layer = GetLayerGameObject(view->viewLayer)) {
    node->SetParent(layer, false);
    // Repeated because the earlier call ordered the node under its old parent.
    node->SetAsLastSibling();
  }
  node->SetActive(true);
  s.viewDictionary[viewType] = view;
  QueueSort(view->viewLayer);
}

// Closes at once, without the pop-out, which BaseView::Close plays before calling here. A type
// that is not registered is ignored.
void ViewManager::CloseView(ViewType viewType, bool bClenaUp, bool bSortView) {
  BaseView* view = Registered(viewType);
  if (!view) return;
  State& s = S();
  // Read before OnClean, which by default destroys the view's node.
  ViewLayer layer = view->viewLayer;
  if (bClenaUp) {
    view->OnClean();
    s.viewDictionary.erase(viewType);
    if (s.curCententView.Get() == view) s.curCententView = nullptr;
  } else {
    view->GetNode()->SetActive(false);
  }
  if (bSortView) QueueSort(layer);
}

bool ViewManager::IsViewOpened(ViewType viewType) {
  BaseView* v = Registered(viewType);
  // Looks at the node's own flag, so a view still popping out counts as open.
  return v && v->GetNode()->ActiveSelf();
}

bool ViewManager::AnyViewLoading() { return !S().loading.empty(); }

// Opening records the screen being left as the previous one, so two calls in a row switch there
// and back; with no earlier screen it opens MainView.
void ViewManager::ReturnPreContentView() { OpenView(S().preCententViewType, {}); }

// The result follows the map's ViewType order, not the order of opening, so callers that need the
// latter sort it.
std::vector<BaseView*> ViewManager::GetViewListByViewLayer(ViewLayer layer, bool isActive) {
  std::vector<BaseView*> out;
  for (auto& [type, ref] : S().viewDictionary) {
    BaseView* v = ref.Get();
    if (!v || v->IsDestroyed() || v->viewLayer != layer) continue;
    if (isActive && !v->GetNode()->ActiveSelf()) continue;
    out.push_back(v);
  }
  return out;
}

void ViewManager::QueueSort(ViewLayer layer) {
  auto& list = S().sortViewTaskList;
  if (std::find(list.begin(), list.end(), layer) == list.end()) list.push_back(layer);
}

void ViewManager::SortQueued() {
  auto& list = S().sortViewTaskList;
  // Layers queued while this runs are sorted in the same run.
  for (size_t i = 0; i < list.size(); ++i) DoSortView(list[i]);
  list.clear();
}

void ViewManager::DoSortView(ViewLayer layer) {
  std::vector<BaseView*> views = GetViewListByViewLayer(layer);
  Node* mask = instance ? instance->windowsMask : nullptr;
  if (views.empty()) {
    if (layer == ViewLayer::Window && mask) mask->SetActive(false);
    return;
  }
  std::sort(views.begin(), views.end(),
            [](BaseView* a, BaseView* b) { return a->viewSiblingIndex < b->viewSiblingIndex; });
  BaseView* prevTop = nullptr;
  for (BaseView* v : views)
    if (v->isTop) prevTop = v;
  // Hidden views are numbered too, which keeps the node order equal to the order of opening.
  for (size_t i = 0; i < views.size(); ++i) views[i]->GetNode()->SetSiblingIndex(static_cast<int>(i));
  if (layer == ViewLayer::Window && mask) {
    int masked = -1;
    for (size_t i = 0; i < views.size(); ++i)
      if (views[i]->GetNode()->ActiveSelf() && views[i]->isMask) masked = static_cast<int>(i);
    if (masked >= 0) {
      // Three windows take 0, 1 and 2, which leaves a mask under the same parent at 3; moving it
      // to 2 slides it in beneath the third.
      mask->SetSiblingIndex(masked);
      mask->SetActive(true);
    } else {
      mask->SetActive(false);
    }
  }
  BaseView* latest = views.back();
  // The same view is still the latest, so neither hook runs.
  if (prevTop && prevTop->viewType == latest->viewType) return;
  if (prevTop) {
    // The old top hears OffTop before the new one hears OnTop, each with its flag already changed.
    prevTop->isTop = false;
    prevTop->OffTop();
  }
  if (!latest->isTop && latest->GetNode()->ActiveSelf()) {
    latest->isTop = true;
    latest->OnTop();
  }
}

BaseView* ViewManager::GetView(ViewType t) { return Registered(t); }
BaseView* ViewManager::CurrentContentView() { return S().curCententView.Get(); }
ViewType ViewManager::PreContentViewType() { return S().preCententViewType; }
int32_t ViewManager::SeqSeed() { return S().nSeqSeed; }
// Also empties the loading map, so a load still under way opens nothing when it ends.
void ViewManager::ResetForTests() { S() = State{}; }

}  // namespace vz
