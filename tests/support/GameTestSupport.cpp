/*
 * Boots the game over a folder of links to the build's assets and drives it frame by frame. The
 * constructor lays out the folder, starts the inner Harness without a scene, runs the test's hook
 * and only then creates the first scene. After that ToMap walks from the loading screen to the
 * map, with WaitUntil as the shared way to let game time pass. WriteView swaps a linked view for a
 * real folder inside the test's own tree.
 */
#include "support/GameTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameApp.h"
#include "audio/AudioManager.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "support/ErrorLineGuard.h"
#include "ui/ViewManager.h"

namespace vz::test {
namespace fs = std::filesystem;

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options o) {
  // The map's current-level button traces the saved level at error level, by design.
  ExpectErrorLinesStartingWith("level---------------------->");
  // Mirror the build's assets: every top-level entry linked, except Views, which gets
  // a folder of its own holding links to each real view, so tests can add more.
  fs::path src = VZ_TEST_ASSET_DIR, dst = assets_.Path();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(src)) {
    if (e.path().filename() == "Views") continue;
    fs::create_symlink(e.path(), dst / e.path().filename(), ec);
  }
  // Views is a real directory, since a link here would make every template a test adds land in the
  // build's assets.
  fs::create_directories(dst / "Views");
  for (auto& e : fs::directory_iterator(src / "Views"))
    fs::create_symlink(e.path(), dst / "Views" / e.path().filename(), ec);

  if (o.dataDir.empty()) {
    ownData_ = std::make_unique<TempDir>();
    dataDir_ = ownData_->Path();
  } else {
    dataDir_ = o.dataDir;
  }
  Harness::Options ho;
  ho.assetsDir = assets_.Path();
  ho.dataDir = dataDir_;
  ho.width = o.width;
  ho.height = o.height;
  ho.showColliders = o.showColliders;
  ho.windowed = o.windowed;
  ho.installGame = true;
  // Held back so that beforeBoot runs between the start-up registrations and the first scene,
  // which is created below.
  ho.boot = false;
  harness_ = std::make_unique<Harness>(ho);
  if (o.beforeBoot) o.beforeBoot();
  GameApp::CreateFirstScene();
}

// The application goes first, while the asset and data folders it was given still exist.
GameHarness::~GameHarness() { harness_.reset(); }

// Counts frames at 60 a second, so 2 seconds allow 120 frames and up to 121 checks, the last one
// after the final frame. With zero seconds `done` is still checked once.
bool GameHarness::WaitUntil(const std::function<bool()>& done, double seconds) {
  int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool GameHarness::ToMap() {
  if (!WaitUntil([] { return ViewManager::IsViewOpened(ViewType::LoadingView); }, 2)) return false;
  Vec2 p;
  // Only whether a tap point exists matters here; p is not used again, as Tap gets the name.
  if (!WaitUntil([&] { return Drive().FindTapPoint("BeginGame", p); }, 6)) return false;
  Wait(0.3);  // the start button bounces in
  if (!Tap("BeginGame")) return false;
  return WaitUntil(
      [] { return !ViewManager::IsViewOpened(ViewType::LoadingView) && ViewManager::IsViewOpened(ViewType::MainView); },
      2);
}

void GameHarness::MaybeShot(const std::string& name) {
  const char* dir = std::getenv("VZ_SHOT_DIR");
  if (dir && *dir) Drive().Shot(std::string(dir) + "/" + name + ".png");
}

bool GameHarness::IsOpen(ViewType t) const { return ViewManager::IsViewOpened(t); }

void GameHarness::WriteView(ViewType type, const std::string& json) const {
  fs::path folder = fs::path(assets_.Path()) / "Views" / std::string(EnumHelper::ToName(type));
  std::error_code ec;
  // Removing a symlink drops the link and leaves its target alone. Without this the file would be
  // written through the link into the build's view. On a second call the folder is already real
  // and the template is simply overwritten.
  if (fs::is_symlink(folder)) fs::remove(folder, ec);
  fs::path file = fs::path(assets_.Path()) / ViewManager::GetPrefabPathByGViewType(type);
  fs::create_directories(file.parent_path());
  std::ofstream(file) << json;
}

std::string EndTipsRemark() {
  BaseView* v = ViewManager::GetView(ViewType::EndTipsView);
  if (!v || !v->GetNode()->ActiveSelf()) return "";
  for (const char* path : {"Panels/Success/Remark", "Panels/Fail/Remark"}) {
    Node* n = v->GetNode()->Find(path);
    // Both panels may exist in the view, so the active parent decides whose remark counts.
    if (n && n->Parent()->ActiveSelf()) return n->GetComponent<Text>()->text();
  }
  return "";
}

int SoundCount(const std::string& name) {
  const auto& s = AudioManager::RequestedSounds();
  return static_cast<int>(std::count(s.begin(), s.end(), name));
}

}  // namespace vz::test
