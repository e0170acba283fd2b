#pragma once

#include "core/EnumHelper.h"
#include "engine/scene/Component.h"

namespace vz {

enum class LangaugeEnum { Chs = 1, En = 2 };

/// Build switches, set in the first scene.
class GameConfig : public Component {
  VZ_COMPONENT(GameConfig)
 public:
  /// Set when the component is created.
  static inline GameConfig* instance = nullptr;

  /// Debug build: the view manager hides its black masks while this is on.
  bool Debug = true;
  /// Every analytics event sent through the platform facade is also logged.
  bool isShowEventLog = true;
  bool isHotUpdate = false;
  LangaugeEnum Language = LangaugeEnum::Chs;

  /// The switch of the running instance, or its default when there is none yet.
  static bool DebugOn() { return instance ? instance->Debug : true; }
  static bool ShowEventLog() { return instance ? instance->isShowEventLog : true; }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace vz
