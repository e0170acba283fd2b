#pragma once
// A headless game with the real main canvas and an asset folder of its own, so tests can
// add small view templates of their own.

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "support/TestSupport.h"
#include "ui/ViewType.h"

namespace vz::test {

class UiHarness {
 public:
  struct Options {
    int width = 540, height = 960;
    bool loadCanvas = true;
  };
  UiHarness();
  explicit UiHarness(Options options);
  ~UiHarness();

  Harness& H() { return *harness_; }
  Driver& Drive() { return harness_->Drive(); }
  void Wait(double s) { harness_->Wait(s); }
  void Frames(int n) { harness_->Frames(n); }
  Node* Canvas() const { return canvas_; }
  const std::string& AssetDir() const { return assets_.Path(); }

  /// Writes a file under the test's asset folder.
  void WriteAsset(const std::string& address, const std::string& text) const;
  /// Writes the template of a view type.
  void WriteView(ViewType type, const std::string& json) const;

 private:
  TempDir assets_;
  std::unique_ptr<Harness> harness_;
  Node* canvas_ = nullptr;
};

}  // namespace vz::test
