#pragma once
// ListenerManager: the event bus. Two registries share one Trigger: plain callbacks per
// event kind, and at most one entry per listener object per event kind.

#include <any>
#include <map>
#include <vector>

#include "core/GEventType.h"
#include "engine/foundation/Delegate.h"

namespace vz {

using EventData = std::vector<std::any>;
using EventCallback = Delegate<void(const EventData&)>;

class ListenerManager {
 public:
  struct GDelegate {
    EventCallback action;
    bool isOnce = false;
  };

  // Callback registry.
  /// Appends `action`; added twice, it runs twice per trigger.
  static void Add(GEventType eventType, EventCallback action);
  /// Removes the last occurrence of `action`; the event's key goes with its last callback.
  static void Remove(GEventType eventType, const EventCallback& action);

  // Listener registry.
  static void Add(GEventType eventType, EventCallback action, const void* listener);
  static void AddOnce(GEventType eventType, EventCallback action, const void* listener);
  static void Remove(GEventType eventType, const void* listener);
  static void RemoveAll(const void* listener);

  /// Calls the callbacks as they stood when the trigger began, then the listener entries.
  static void Trigger(GEventType eventType, const EventData& data = {});

  // Read access for tests.
  static bool HasCallbacks(GEventType eventType);
  static size_t CallbackCount(GEventType eventType);
  static bool HasListener(GEventType eventType, const void* listener);
  static void ResetForTests();
};

}  // namespace vz
