#pragma once
// UIEvent: what a widget announces (a click, a new value). Code adds removable
// listeners; templates add persistent calls ("Component.Method" with an optional
// argument), which follow their target when the template is copied.

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/foundation/Delegate.h"
#include "engine/foundation/Object.h"

namespace vz {

class Component;
class CloneMap;

/// The value an event announces (a toggle's state, a slider's value), as handed to a
/// template call that names no argument of its own.
using EventValue = std::variant<std::monostate, bool, int, float, std::string>;

/// A call a template set up: a handler of a component in the same template.
struct PersistentCall {
  Component* target = nullptr;
  std::string handler;  ///< "Component.Method", for messages
  /// Calls the handler on `target` with the template's argument, or, when the template
  /// gave none, with the event's value; set by the loader.
  std::function<void(Component&, const EventValue&)> invoke;
};

namespace detail {
inline EventValue FirstEventValue() { return {}; }
template <class A, class... Rest>
EventValue FirstEventValue(const A& a, const Rest&...) {
  using T = std::decay_t<A>;
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>) {
    return a;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return static_cast<float>(a);
  } else {
    return {};
  }
}
}  // namespace detail

template <class... Args>
class UIEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  /// Removes the last occurrence of the same listener.
  void RemoveListener(const Listener& l) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
      if (*it == l) {
        listeners_.erase(std::next(it).base());
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  /// Persistent calls first (in template order), then listeners (in the order added).
  void Invoke(Args... args) const {
    std::vector<PersistentCall> calls = persistent_;
    EventValue value = detail::FirstEventValue(args...);
    for (auto& p : calls)
      if (p.target && p.invoke) p.invoke(*p.target, value);
    std::vector<Listener> ls = listeners_;
    for (auto& l : ls)
      if (l) l(args...);
  }

  void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
  const std::vector<PersistentCall>& Persistent() const { return persistent_; }
  std::vector<PersistentCall>& MutablePersistent() { return persistent_; }

 private:
  std::vector<PersistentCall> persistent_;
  std::vector<Listener> listeners_;
};

}  // namespace vz
