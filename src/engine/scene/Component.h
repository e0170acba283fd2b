#pragma once
// Component: behaviour attached to a node. Lifecycle, in the order the engine calls it:
//   Awake      once, when the node is first shown in the hierarchy (at once if it already is)
//   OnEnable   every time the component becomes shown and enabled
//   Start      once, in the first-frame phase after the first OnEnable
//   Update     every frame while shown and enabled (after Start)
//   LateUpdate every frame, after all updates, physics and animations
//   OnDisable  every time it stops being shown and enabled
//   OnDestroy  once, at the end of the frame in which it or its node was destroyed
// Delayed steps (Invoke) run even while the component is hidden and die with it.

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/Delegate.h"
#include "engine/foundation/Object.h"

namespace vz {

class Node;
class CloneMap;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  Node* GetNode() const { return node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  /// Runs one of this component's own methods once, after `delaySeconds` of game time.
  template <class T>
  void Invoke(void (T::*step)(), float delaySeconds) {
    AddStep(Delegate<void()>::Bind(static_cast<T*>(this), step), delaySeconds);
  }
  /// True while a step of that method is pending.
  template <class T>
  bool IsInvoking(void (T::*step)()) const {
    return HasStep(Delegate<void()>::Bind(const_cast<T*>(static_cast<const T*>(this)), step));
  }
  /// Cancels every pending step of this method.
  template <class T>
  void CancelInvoke(void (T::*step)()) {
    RemoveSteps(Delegate<void()>::Bind(static_cast<T*>(this), step));
  }
  /// Cancels all pending steps of this component.
  void CancelInvoke();
  bool IsInvoking() const { return !steps_.empty(); }
  /// Cancels the pending steps of every component of `root` and its descendants, shown or not.
  static void CancelInvokesUnder(const Node* root);

  /// A copy for Instantiate; see VZ_COMPONENT. Components without one are not copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  /// Name of the concrete class, for messages.
  virtual const char* TypeName() const { return "Component"; }
  /// Called on a fresh copy so that references into the copied subtree point at the copies.
  /// The default remaps what the class registered with ComponentRegistry; overrides call it.
  virtual void RemapReferences(const CloneMap& map);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  struct Step {
    Delegate<void()> action;
    double dueTime;
    uint64_t order;
  };
  void AddStep(Delegate<void()> action, float delaySeconds);
  bool HasStep(const Delegate<void()>& action) const;
  void RemoveSteps(const Delegate<void()>& action);
  // Lifecycle drivers used by Node and Scene.
  void DoAwake();
  void DoEnable();
  void DoDisable();
  void DoDestroy();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyDelivered_ = false;
  std::vector<Step> steps_;
};

}  // namespace vz

/// Put at the top of a component class to make it copyable by Instantiate.
#define VZ_COMPONENT(Type)                                                                          \
 public:                                                                                            \
  std::unique_ptr<::vz::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  const char* TypeName() const override { return #Type; }                                           \
  static constexpr const char* StaticTypeName() { return #Type; }
