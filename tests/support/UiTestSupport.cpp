/*
 * Builds a throwaway asset folder, starts a Harness on it and, unless told otherwise, instantiates
 * the main canvas prefab there. The folder is filled before the harness is created, because the
 * harness takes it as its asset directory. Tests add templates afterwards through WriteView, which
 * turns a view type into an address and passes it to WriteAsset.
 */
#include "support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Prefab.h"
#include "ui/ViewManager.h"

namespace vz::test {
namespace fs = std::filesystem;

UiHarness::UiHarness() : UiHarness(Options{}) {}

UiHarness::UiHarness(Options o) {
  fs::path root = assets_.Path();
  fs::create_directories(root / "Views");
  // Link and copy errors go into ec instead of throwing; a canvas file that did not arrive is
  // reported by the FromFile check below.
  std::error_code ec;
  fs::create_directory_symlink(fs::path(VZ_TEST_ASSET_DIR) / "Fonts", root / "Fonts", ec);
  fs::create_directory_symlink(fs::path(VZ_TEST_ASSET_DIR) / "Images", root / "Images", ec);
  fs::copy_file(fs::path(VZ_TEST_SOURCE_DIR) / "assets/Views/MainCanvas.prefab.json",
                root / "Views/MainCanvas.prefab.json", fs::copy_options::overwrite_existing, ec);
  Harness::Options ho;
  ho.assetsDir = assets_.Path();
  ho.width = o.width;
  ho.height = o.height;
  harness_ = std::make_unique<Harness>(ho);
  if (!o.loadCanvas) return;
  std::string error;
  auto prefab =
      Prefab::FromFile((root / "Views/MainCanvas.prefab.json").string(), "Views/MainCanvas.prefab.json", &error);
  if (!prefab) {
    ADD_FAILURE() << error;
    return;
  }
  canvas_ = prefab->Instantiate(nullptr);
  canvas_->SetPersistent(true);
}

UiHarness::~UiHarness() { harness_.reset(); }

void UiHarness::WriteAsset(const std::string& address, const std::string& text) const {
  fs::path p = fs::path(assets_.Path()) / address;
  // An ofstream does not create missing folders, so the parents come first.
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

void UiHarness::WriteView(ViewType type, const std::string& json) const {
  WriteAsset(ViewManager::GetPrefabPathByGViewType(type), json);
}

}  // namespace vz::test
