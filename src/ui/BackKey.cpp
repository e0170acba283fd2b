/*
 * Offers one press to a chain of candidates and stops at the first that returns true. Overlay
 * answers live in a function-local static list; views are fetched afresh from the view manager on
 * each press. Overlays can be removed in any order, since each is found by its id.
 */
#include "ui/BackKey.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
struct State {
  std::vector<std::pair<int, std::function<bool()>>> overlays;
  int nextId = 1;
};
State& S() {
  static State s;
  return s;
}

constexpr ViewLayer kTopDown[] = {ViewLayer::Loading, ViewLayer::Alert,        ViewLayer::Guide,  ViewLayer::Tips,
                                  ViewLayer::Window,  ViewLayer::NavigtionBar, ViewLayer::Content};
}  // namespace

bool BackKey::Press() {
  if (ViewManager::AnyViewLoading()) return false;
  auto overlays = S().overlays;  // an answer may remove its overlay
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
    if (it->second && it->second()) return true;
  for (ViewLayer layer : kTopDown) {
    // Held as Refs because one view's answer may destroy another; Get is checked again before each
    // call.
    std::vector<Ref<BaseView>> views;
    for (BaseView* v : ViewManager::GetViewListByViewLayer(layer, true))
      if (v->GetNode()->ActiveInHierarchy() && !v->IsClosing()) views.emplace_back(v);
    // Every open hands out a higher index, so descending order puts the latest opened first.
    std::sort(views.begin(), views.end(), [](const Ref<BaseView>& a, const Ref<BaseView>& b) {
      return a.Get()->viewSiblingIndex > b.Get()->viewSiblingIndex;
    });
    for (Ref<BaseView>& ref : views)
      if (BaseView* v = ref.Get(); v && v->OnBackKey()) return true;
  }
  return false;
}

int BackKey::AddOverlay(std::function<bool()> answer) {
  S().overlays.emplace_back(S().nextId, std::move(answer));
  return S().nextId++;
}

void BackKey::RemoveOverlay(int id) {
  // An unknown id removes nothing.
  std::erase_if(S().overlays, [id](const auto& o) { return o.first == id; });
}

void BackKey::ResetForTests() { S() = State{}; }

}  // namespace vz
