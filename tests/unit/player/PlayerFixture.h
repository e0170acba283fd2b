#pragma once
// A headless game with its tables loaded, a fixed local clock, and a data folder that
// outlives restarts of the game within one test.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "config/CfgManager.h"
#include "core/ListenerManager.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/foundation/Clock.h"
#include "player/PlayerPrefsManager.h"
#include "support/TestSupport.h"

namespace vz::test {

/// Day 20000 is 2024-10-04; noon of it.
constexpr double kToday = 20000;
constexpr double kNoon = kToday * 86400 + 12 * 3600;

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    now_ = kNoon;
    Clock::SetSource([this] { return now_; });
  }
  void TearDown() override {
    harness_.reset();
    Clock::SetSource({});
  }

  /// (Re)starts the game on the same data folder; tables loaded, save data not yet.
  void Start(bool loadTables = true) {
    harness_.reset();
    harness_ = std::make_unique<Harness>(Harness::Options{.dataDir = data_.Path()});
    if (loadTables) {
      CfgManager::Init(nullptr);
      harness_->Frames(1);
    }
  }
  void StartAndInit() {
    Start();
    PlayerPrefsManager::Init();
  }

  std::string Stored() const { return KeyValueStore::GetString(PlayerPrefsManager::userDataKey).value_or(""); }
  nlohmann::ordered_json StoredJson() const { return nlohmann::ordered_json::parse(Stored()); }
  void Store(const std::string& text) { ASSERT_TRUE(KeyValueStore::SetString(PlayerPrefsManager::userDataKey, text)); }

  /// Records every trigger of the given events, in order.
  void Listen(std::initializer_list<GEventType> types) {
    for (GEventType t : types)
      ListenerManager::Add(t, EventCallback([this, t](const EventData& d) { events_.emplace_back(t, d); }));
  }
  std::vector<GEventType> EventTypes() const {
    std::vector<GEventType> out;
    for (const auto& e : events_) out.push_back(e.first);
    return out;
  }

  double now_ = kNoon;
  TempDir data_;
  std::unique_ptr<Harness> harness_;
  std::vector<std::pair<GEventType, EventData>> events_;
};

}  // namespace vz::test
