#pragma once
// Lifetime tokens: a Ref<T> to a node or component reads as null once its target has
// been destroyed, instead of dangling.

#include <memory>

namespace vz {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  // A copy is a new object with a lifetime of its own.
  Object(const Object&) : life_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->life_;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or null once it has been destroyed.
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace vz
