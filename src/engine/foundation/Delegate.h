#pragma once
// Delegate: a callable that knows what it is bound to, so that two delegates made
// separately for the same method of the same object compare equal. The scheduler and
// the event bus remove callbacks by this rule.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace vz {

namespace detail {
// Member-function pointers are at most two words on the Itanium ABI.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
inline uint64_t NextLambdaId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  /// A method bound to an object: equal to every other delegate of the same method and object.
  template <class T, class M>
  static Delegate Bind(T* object, M T::*method) {
    static_assert(std::is_member_function_pointer_v<M T::*>);
    static_assert(sizeof(method) <= sizeof(detail::MethodKey));
    Delegate d;
    d.kind_ = Kind::Method;
    d.object_ = object;
    std::memcpy(d.key_.data(), &method, sizeof(method));
    d.fn_ = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
    return d;
  }

  /// A free function: equal to every delegate of the same function.
  Delegate(R (*function)(Args...)) {
    if (!function) return;
    kind_ = Kind::Function;
    std::memcpy(key_.data(), &function, sizeof(function));
    fn_ = function;
  }

  /// Any other callable: equal only to its own copies.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              !std::is_same_v<std::decay_t<F>, R (*)(Args...)> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  Delegate(F&& callable) : kind_(Kind::Lambda), fn_(std::forward<F>(callable)) {
    uint64_t id = detail::NextLambdaId();
    std::memcpy(key_.data(), &id, sizeof(id));
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }

  /// The object a method delegate is bound to; null otherwise.
  const void* Target() const { return object_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.kind_ == b.kind_ && a.object_ == b.object_ && a.key_ == b.key_;
  }

 private:
  enum class Kind : uint8_t { Empty, Method, Function, Lambda };
  Kind kind_ = Kind::Empty;
  const void* object_ = nullptr;
  detail::MethodKey key_{};
  std::function<R(Args...)> fn_;
};

/// Shorthand for Delegate<...>::Bind.
template <class T, class M>
auto Bind(T* object, M T::*method) {
  return Delegate<M>::Bind(object, method);
}

using Action = Delegate<void()>;

}  // namespace vz
