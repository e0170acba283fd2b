#pragma once
// SimulatedFullScreenVideoAd: the simulated SDK's full-screen-video loader. After a video
// has been closed it loads the next one by itself.

#include <memory>
#include <string>

#include "platform/kirali/KiraliApi.h"

namespace vz {

class SimulatedKirali;

class SimulatedFullScreenVideoAd : public KiraliApi::FullScreenVideoAd {
 public:
  enum class State { Idle, Loading, Loaded, Playing };

  explicit SimulatedFullScreenVideoAd(SimulatedKirali& sdk) : sdk_(sdk) {}
  void Initialise(const std::string& androidId, const std::string& iosId) override;
  void Show() override;
  State GetState() const { return state_; }

 private:
  void Load();

  SimulatedKirali& sdk_;
  State state_ = State::Idle;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace vz
