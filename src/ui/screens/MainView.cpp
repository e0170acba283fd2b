/*
 * Shows the map with its level entry points and keeps trail, pin marks, gold and vitality in step
 * with the player data. Awake defers the first LayoutMap to the scheduler; Update then compares
 * the cached level, finished count, screen size and canvas scale with the live values and
 * refreshes the parts that differ. Gold changes arrive through an event that is subscribed to only
 * while the view is enabled. The buttons hand over to other views through ViewManager.
 */
#include "ui/screens/MainView.h"

#include <charconv>

#include "audio/AudioManager.h"
#include "core/ScheduleHelper.h"
#include "core/UIHelper.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/PixelSnap.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "graphics/CoinFlight.h"
#include "graphics/UICLineRenderer.h"
#include "player/PlayerPrefsManager.h"
#include "ui/TouchDrag.h"
#include "ui/ViewManager.h"
#include "ui/screens/LevelOrder.h"
#include "ui/screens/MapPath.h"

namespace vz {
namespace {
constexpr const char* kPinPrefix = "Pin_";
}  // namespace

void MainView::Awake() {
  // Dragged, the map moves by whole pixels: a kept frame moves its pixels along instead of
  // drawing it again.
  if (MapDrag && !MapDrag->GetNode()->GetComponent<PixelSnap>()) MapDrag->GetNode()->AddComponent<PixelSnap>();
  // After the UI has its sizes: the next scheduler pass.
  Ref<MainView> self(this);
  // The view can be destroyed before the pass runs, so the lambda goes through the Ref instead of
  // capturing this.
  ScheduleHelper::ScheduleOnce([self] {
    if (MainView* v = self.Get()) v->LayoutMap();
  });
}

// Scales the map until its height fills the screen, then derives the drag limits from that scale.
// It records the size and canvas scale used, which Update needs to notice a change.
void MainView::LayoutMap() {
  Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
  if (!canvas || !MapNode) return;
  Application* app = Application::Current();
  laidOutFor_ = app ? app->ScreenSize() : Vec2{1080, 1920};
  laidOutScale_ = canvas->ScaleFactor();
  float screenH = laidOutFor_.y;
  // Dividing by the canvas scale turns pixels into canvas units: 1920 px at scale 2 is 960 units,
  // so a map height of 1920 would give a = 0.5.
  float a = screenH / canvas->ScaleFactor() / _mapH;
  MapNode->SetLocalScale({a, a, a});
  if (!MapDrag) return;
  float canvasW = canvas->Size().x;
  float dragW = MapDrag->GetNode()->RectSize().x;
  // The horizontal limits are half the width by which the scaled map exceeds the canvas: for 2000
  // against 1080 units they are -460 and 460. Both vertical limits are 0.
  MapDrag->RestrictedRrea = {canvasW / 2 - a * dragW / 2, 0, a * dragW / 2 - canvasW / 2, 0};
  // Must follow the new limits, since a resize can leave the current position outside them.
  MapDrag->CheckInArea();
}

void MainView::RefreshPath() {
  // Recorded even when there is no line to build; otherwise Update would call this again every
  // frame.
  pathLevel_ = PlayerPrefsManager::GetLevel();
  if (pathLine && pathLine->GetNode()->Parent()) MapPath::Build(*pathLine, *pathLine->GetNode()->Parent(), pathLevel_);
}

// Lights the pin of the current level, shows the done marks and takes the title from the current
// pin's label. The cached level and count are stored before the early return, so a missing map
// does not cause a retry each frame.
void MainView::RefreshMarks() {
  marksLevel_ = PlayerPrefsManager::GetLevel();
  marksDone_ = PlayerPrefsManager::userData().finishedLevels.size();
  Node* pins = MapDrag ? MapDrag->GetNode() : nullptr;
  if (!pins) return;
  const std::string current = MapPath::PlaceOfLevel(marksLevel_);
  std::string title;
  for (int i = 0; i < pins->ChildCount(); ++i) {
    Node* pin = pins->GetChild(i);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. "Pin_fruits" passes and leaves "fruits" as the place.
    if (pin->Name().rfind(kPinPrefix, 0) != 0) continue;
    const std::string place = pin->Name().substr(std::char_traits<char>::length(kPinPrefix));
    if (Node* lit = pin->Find("Current")) lit->SetActive(place == current);
    if (Node* done = pin->Find("Done")) done->SetActive(PlayerPrefsManager::IsLevelFinished(place));
    if (place != current) continue;
    if (Node* name = pin->Find("Name/Label"))
      if (auto* t = name->GetComponent<Text>()) title = t->text();
  }
  // When no pin matches the current level, the title is still empty and clears the old text.
  if (textLevel) textLevel->SetText(title);
}

void MainView::Update() {
  // A won level moves the trail and the marks on, whether or not the map was hidden meanwhile.
  if (PlayerPrefsManager::GetLevel() != pathLevel_) RefreshPath();
  if (PlayerPrefsManager::GetLevel() != marksLevel_ ||
      PlayerPrefsManager::userData().finishedLevels.size() != marksDone_)
    RefreshMarks();
  // A resized window: fit the map to the new height, as on creation, once the canvas has
  // taken the new size too.
  Application* app = Application::Current();
  Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
  // Until a layout has recorded a positive height there is nothing to compare with.
  if (!app || !canvas || laidOutFor_.y <= 0) return;
  // If the canvas scale changes a frame later than the screen size, its own difference triggers a
  // second layout with the final scale.
  if (app->ScreenSize() != laidOutFor_ || canvas->ScaleFactor() != laidOutScale_) LayoutMap();
}

void MainView::OnEnable() {
  BaseView::OnEnable();
  if (AudioManager* audio = AudioManager::instance) {
    audio->PlayBgm("BGM1", true);
    audio->SetVolume(100, 100);
  }
  ListenerManager::Add(GEventType::GoldChange, Bind(this, &MainView::RefreshUI));
  // Gold events are not received while disabled, so the counters are brought up to date here.
  RefreshUI();
  RefreshMarks();
}

void MainView::OnDisable() {
  if (AudioManager* audio = AudioManager::instance) audio->SetVolume(0, 100);
  // Has to name the same object and method as the Add in OnEnable to match that subscription.
  ListenerManager::Remove(GEventType::GoldChange, Bind(this, &MainView::RefreshUI));
}

void MainView::RefreshUI(const EventData&) {
  const UserData& u = PlayerPrefsManager::userData();
  // Gold won since the counter last showed flies into it, whether it came while the map
  // was shown or while a level covered it.
  if (shownGold_ >= 0 && u.gold > shownGold_ && textCoin && GetNode()->ActiveInHierarchy()) FlyCoins();
  // Updated only after the comparison above. Going from 300 to 400 launches coins, 400 to 300 just
  // changes the text, and a negative value suppresses the flight.
  shownGold_ = u.gold;
  if (textCoin) textCoin->SetText(UIHelper::NumberText(u.gold));
  if (textPower) textPower->SetText(UIHelper::NumberText(static_cast<float>(u.vitality)));
}

// Relies on the caller having checked textCoin. Without an "Icon" beside the counter there is no
// target, so nothing flies.
void MainView::FlyCoins() {
  Node* counter = textCoin->GetNode()->Parent();
  Node* icon = counter ? counter->Find("Icon") : nullptr;
  if (!icon) return;
  auto* picture = icon->GetComponent<Image>();
  // The coins are spawned on this view's node, so the icon's world position is converted to that
  // node's local space.
  Vec2 to = GetNode()->WorldToLocal().MultiplyPoint(icon->Position()).xy();
  CoinFlight::Spawn(GetNode(), {0, 0}, to, picture ? picture->sprite().texture : nullptr);
}

void MainView::OnBlockBtnClick() {
  int index = PlayerPrefsManager::GetLevel();
  Log::Error("level---------------------->" + std::to_string(index));
  // Indexes outside 1 to 5 have no view, and the tap then opens nothing.
  if (auto view = LevelViewForIndex(index)) ViewManager::OpenView(*view, {});
}

// These open a fixed level whatever the saved one is. The button numbers differ from the view
// names: game 01 is Level03View and game 04 is Level01.
void MainView::OnOpenGame01() { ViewManager::OpenView(ViewType::Level03View, {}); }
void MainView::OnOpenGame02() { ViewManager::OpenView(ViewType::Level02View, {}); }
void MainView::OnOpenGame03() { ViewManager::OpenView(ViewType::Level05View, {}); }
void MainView::OnOpenGame04() { ViewManager::OpenView(ViewType::Level01, {}); }
void MainView::OnOpenGame05() { ViewManager::OpenView(ViewType::Level04View, {}); }
void MainView::OnOpenGame06() { ViewManager::OpenView(ViewType::FindHoleView, {}); }
void MainView::OpenFruitsGame() { ViewManager::OpenView(ViewType::FruitsGameView, {}); }
void MainView::OpenSetting() { ViewManager::OpenView(ViewType::SettingInfoView, {}); }
bool MainView::OnBackKey() {
  ViewManager::OpenView(ViewType::QuitConfirmView, {});
  // True reports the key as taken, leaving the decision to the confirmation view.
  return true;
}

void MainView::OnRoleBtnClick() { ViewManager::OpenView(ViewType::RoleMapView, {}); }

}  // namespace vz
