/*
 * Keeps a full-screen video in stock: Initialise starts a load, Show plays the loaded video, and
 * the end of playing starts the next load. The simulated SDK supplies the timing and the screen,
 * while the state decides which requests count.
 */
#include "platform/kirali/SimulatedFullScreenVideoAd.h"

#include "platform/kirali/SimulatedKirali.h"

namespace vz {

void SimulatedFullScreenVideoAd::Initialise(const std::string& androidId, const std::string& iosId) {
  sdk_.Record("FullScreenVideoAd.Initialise(" + androidId + "," + iosId + ")");
  if (state_ == State::Loading || state_ == State::Loaded) return;
  Load();
}

void SimulatedFullScreenVideoAd::Load() {
  state_ = State::Loading;
  std::weak_ptr<char> alive = alive_;
  sdk_.Post(sdk_.GetScript().fullScreenLoadSeconds, [this, alive] {
    // The queued call can outlive this loader; the token expires with it, so it is tested before
    // any member is read.
    if (alive.expired() || state_ != State::Loading) return;
    state_ = State::Loaded;
    sdk_.Note("full-screen video loaded");
  });
}

void SimulatedFullScreenVideoAd::Show() {
  sdk_.Record("FullScreenVideoAd.Show");
  if (state_ != State::Loaded) {
    sdk_.Note("请先加载广告");
    return;
  }
  state_ = State::Playing;
  std::weak_ptr<char> alive = alive_;
  sdk_.PlayAdvert(SimulatedKirali::AdvertKind::FullScreen, [this, alive](bool) {
    if (alive.expired()) return;
    Load();  // closed, skipped or failed: the next one
  });
}

}  // namespace vz
