#pragma once
// SimulatedRewardVideoAd: the simulated SDK's rewarded-video loader. One video at a time:
// loading, loaded, playing; a closed video answers "true", one that fails to play
// "false", and either way the next one must be asked for.

#include <memory>
#include <string>

#include "platform/kirali/KiraliApi.h"

namespace vz {

class SimulatedKirali;

class SimulatedRewardVideoAd : public KiraliApi::RewardVideoAd {
 public:
  enum class State { Idle, Loading, Loaded, Playing };

  explicit SimulatedRewardVideoAd(SimulatedKirali& sdk) : sdk_(sdk) {}
  void Initialise(const std::string& androidId, const std::string& iosId, KiraliApi::TextCallback onResult) override;
  bool Show() override;
  State GetState() const { return state_; }

 private:
  void Load();

  SimulatedKirali& sdk_;
  KiraliApi::TextCallback onResult_;
  State state_ = State::Idle;
  // Answers posted to the frame loop check it, so none reaches a loader that is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace vz
