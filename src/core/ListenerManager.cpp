/*
 * Delivers events synchronously from two registries held in one function-local state: plain
 * callbacks, and entries keyed by listener object. Trigger runs the plain callbacks first and the
 * listener entries second, each from a copy of its list, so a callback may add or remove
 * registrations while an event is being delivered. Listener pointers serve only as identity keys
 * and are not dereferenced here.
 */
#include "core/ListenerManager.h"

#include <algorithm>

namespace vz {
namespace {
// A listener map keeps insertion order; replacing an entry keeps its place.
using ListenerList = std::vector<std::pair<const void*, ListenerManager::GDelegate>>;

struct State {
  std::map<GEventType, std::vector<EventCallback>> m_Events;
  std::map<GEventType, ListenerList> mListenerMap;
};
State& S() {
  static State s;
  return s;
}

void AddListener(GEventType type, EventCallback action, const void* listener, bool once) {
  ListenerList& list = S().mListenerMap[type];
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.first == listener; });
  if (it == list.end()) {
    list.emplace_back(listener, ListenerManager::GDelegate{std::move(action), once});
  } else if (it->second.action == action) {
    // The same callback again changes only the flag, so Add after AddOnce makes the entry
    // permanent.
    it->second.isOnce = once;
  } else {
    it->second = {std::move(action), once};
  }
}
}  // namespace

void ListenerManager::Add(GEventType type, EventCallback action) { S().m_Events[type].push_back(std::move(action)); }

void ListenerManager::Remove(GEventType type, const EventCallback& action) {
  auto& events = S().m_Events;
  auto it = events.find(type);
  if (it == events.end()) return;
  auto& list = it->second;
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if (*r == action) {
      // The base() of a reverse iterator lies one place past its element, hence std::next: for A
      // in [A, B, A] the search stops at index 2 and the erase leaves [A, B].
      list.erase(std::next(r).base());
      break;
    }
  }
  // HasCallbacks tests only for the key, so an emptied list must not stay in the map.
  if (list.empty()) events.erase(it);
}

void ListenerManager::Add(GEventType type, EventCallback action, const void* listener) {
  AddListener(type, std::move(action), listener, false);
}

void ListenerManager::AddOnce(GEventType type, EventCallback action, const void* listener) {
  AddListener(type, std::move(action), listener, true);
}

void ListenerManager::Remove(GEventType type, const void* listener) {
  auto& maps = S().mListenerMap;
  auto it = maps.find(type);
  if (it == maps.end()) return;
  // The key stays even when its list becomes empty; HasListener therefore searches the entries and
  // does not rely on the key.
  std::erase_if(it->second, [&](auto& p) { return p.first == listener; });
}

void ListenerManager::RemoveAll(const void* listener) {
  for (auto& [type, list] : S().mListenerMap) std::erase_if(list, [&](auto& p) { return p.first == listener; });
}

void ListenerManager::Trigger(GEventType type, const EventData& data) {
  State& s = S();
  if (auto it = s.m_Events.find(type); it != s.m_Events.end()) {
    std::vector<EventCallback> snapshot = it->second;
    for (auto& cb : snapshot)
      if (cb) cb(data);
  }
  if (auto it = s.mListenerMap.find(type); it != s.mListenerMap.end()) {
    // Copied after the plain callbacks have run, so a listener they add for this event is still
    // called in this trigger.
    ListenerList snapshot = it->second;
    for (auto& [listener, entry] : snapshot) {
      if (entry.action) entry.action(data);
      if (!entry.isOnce) continue;
      // Delete the listener's entry for this event once its callback has returned.
      auto& live = s.mListenerMap[type];
      std::erase_if(live, [l = listener](auto& p) { return p.first == l; });
    }
  }
}

bool ListenerManager::HasCallbacks(GEventType type) { return S().m_Events.count(type) > 0; }

size_t ListenerManager::CallbackCount(GEventType type) {
  auto it = S().m_Events.find(type);
  return it == S().m_Events.end() ? 0 : it->second.size();
}

bool ListenerManager::HasListener(GEventType type, const void* listener) {
  auto it = S().mListenerMap.find(type);
  if (it == S().mListenerMap.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](auto& p) { return p.first == listener; });
}

void ListenerManager::ResetForTests() { S() = State{}; }

}  // namespace vz
