/*
 * Builds tweens that move a node, a graphic or a plain number to an end value, and the handle used
 * to set them up and control them. Each factory wraps its target in a getter and a setter, or in a
 * rotation core, and registers the core for updates. The core reads its start value once, on its
 * first update, and from then on writes a value computed from that start. Handles share the core,
 * and most calls on an empty handle do nothing. Delay, loops and relative have to be set before
 * the tween starts or joins a sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/Log.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/tween/detail/TweenCore.h"

namespace vz {
namespace {

using detail::TweenCore;

// One value moving from its start to its end: the start is read on the first update after
// the delay, then every update writes start + (end - start) * eased progress.
template <class V>
class ValueTweener final : public TweenCore {
 public:
  ValueTweener(double seconds, std::function<V()> get, std::function<void(V)> set, V to)
      : seconds_(seconds), get_(std::move(get)), set_(std::move(set)), to_(to) {}

  double LoopDuration() const override { return seconds_; }
  // Frees whatever the getter and setter captured, which may be the last thing keeping it alive.
  void Release() override {
    TweenCore::Release();
    get_ = nullptr;
    set_ = nullptr;
  }

 protected:
  bool Body(double local, bool forward) override {
    // Comes before the getter and setter, because those made for nodes and graphics use raw
    // pointers. Killing the root ends the whole sequence when this tween is a step.
    if (!TargetsAlive()) {
      Root()->killed = true;
      return false;
    }
    // Captured once and not again, so loops and rewinds work from the same start even if the value
    // was changed from outside. Without a getter the start is V{}, zero for a float.
    if (!captured_) {
      from_ = get_ ? get_() : V{};
      end_ = relative ? Add(from_, to_) : to_;
      captured_ = true;
    }
    // A tween without length would divide by zero; it stands at its end going forwards and at its
    // start going backwards.
    float k = seconds_ > detail::kTimeSlack ? static_cast<float>(local / seconds_) : (forward ? 1.0f : 0.0f);
    float e = EaseValue(ease, k);
    // From 10 to 20 over 2 s with OutQuad, local 0.5 gives k = 0.25, e = 0.4375 and a value of
    // 14.375.
    if (set_) set_(Mix(from_, end_, e));
    return true;
  }

 private:
  static float Add(float a, float b) { return a + b; }
  static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
  static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
  static Color Add(Color a, Color) { return a; }  // colours have no offset: relative is ignored
  // `t` may lie outside 0..1 with back and elastic curves, and the float then runs past its ends.
  static float Mix(float a, float b, float t) { return a + (b - a) * t; }
  static Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
  static Vec3 Mix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
  static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

  double seconds_;
  std::function<V()> get_;
  std::function<void(V)> set_;
  V to_;
  V from_{};
  V end_{};
  bool captured_ = false;
};

// Shortest signed turn from `from` to `to`, in degrees (-180..180].
float ShortTurn(float from, float to) {
  // fmod keeps the sign of the difference, so both sides need folding: 350 to 10 gives -340 and
  // then 20, while 10 to 350 gives 340 and then -20. A half turn comes out as 180 either way.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Rotates a node in one of two ways: by interpolating Euler angles, or by turning the captured
// rotation about an axis. Every update starts from the captured values, so rounding errors do not
// build up from frame to frame.
class RotateTweener final : public TweenCore {
 public:
  RotateTweener(double seconds, Node* node, Vec3 to, RotateMode mode, bool local)
      : seconds_(seconds), node_(node), to_(to), mode_(mode), local_(local) {}

  double LoopDuration() const override { return seconds_; }

 protected:
  // The parameter `local` is the time within the pass; the member local_ chooses between local and
  // world angles.
  bool Body(double local, bool forward) override {
    Node* n = node_.Get();
    if (!n || !TargetsAlive()) {
      Root()->killed = true;
      return false;
    }
    if (!captured_) Capture(*n);
    float k = seconds_ > detail::kTimeSlack ? static_cast<float>(local / seconds_) : (forward ? 1.0f : 0.0f);
    float e = EaseValue(ease, k);
    switch (mode_) {
      // Both modes share this branch because Capture has already put their difference into delta_.
      // The exact comparison with 1 works because EaseValue returns exactly 1 at the end.
      case RotateMode::Fast:
      case RotateMode::FastBeyond360: {
        // Ends on the angles as given (10, not 370 after a turn over 0).
        Vec3 euler = e == 1.0f ? endEuler_ : fromEuler_ + delta_ * e;
        if (local_) {
          n->SetLocalEulerAngles(euler);
        } else {
          n->SetEulerAngles(euler);
        }
        break;
      }
      case RotateMode::WorldAxisAdd:
        // The added turn is on the left, so it is about the world axes.
        n->SetRotation(Quat::FromEuler(delta_ * e) * fromWorld_);
        break;
      case RotateMode::LocalAxisAdd:
        // The added turn is on the right, so it is about the node's own axes.
        n->SetLocalRotation(fromLocal_ * Quat::FromEuler(delta_ * e));
        break;
    }
    return true;
  }

 private:
  void Capture(Node& n) {
    captured_ = true;
    fromEuler_ = local_ ? n.LocalEulerAngles() : n.EulerAngles();
    fromWorld_ = n.Rotation();
    fromLocal_ = n.LocalRotation();
    switch (mode_) {
      // Each axis takes its own short way, so a target of 720 from 0 gives no turn at all.
      case RotateMode::Fast: {
        endEuler_ = relative ? fromEuler_ + to_ : to_;
        delta_ = {ShortTurn(fromEuler_.x, endEuler_.x), ShortTurn(fromEuler_.y, endEuler_.y),
                  ShortTurn(fromEuler_.z, endEuler_.z)};
        break;
      }
      // Keeps the full difference: 0 to 720 makes two turns.
      case RotateMode::FastBeyond360:
        endEuler_ = relative ? fromEuler_ + to_ : to_;
        delta_ = endEuler_ - fromEuler_;
        break;
      case RotateMode::WorldAxisAdd:
      case RotateMode::LocalAxisAdd:
        // The given angles are already an offset from the start, so `relative` makes no difference
        // here.
        delta_ = to_;
        break;
    }
  }

  double seconds_;
  Ref<Node> node_;
  Vec3 to_;
  RotateMode mode_;
  bool local_;
  bool captured_ = false;
  Vec3 fromEuler_;
  Vec3 endEuler_;
  Vec3 delta_;
  Quat fromWorld_;
  Quat fromLocal_;
};

// Negative, NaN and infinite times become 0, so such a tween goes straight to its end value.
double Seconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.0; }

TweenCore::Target TargetOf(Node* node) {
  TweenCore::Target t;
  t.node = node;
  t.id = node;
  return t;
}

TweenCore::Target TargetOf(Component* component) {
  TweenCore::Target t;
  t.component = component;
  t.id = component;
  return t;
}

// Registers a tween of `subject`; a missing subject gives a tween that is over at once.
template <class Subject>
std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core, Subject* subject) {
  core->subject = TargetOf(subject);
  if (!subject) {
    Log::Error("tween made for a missing target; it does nothing");
    // The core is returned but not registered, so the caller can go on chaining settings on the
    // handle. A sequence refuses it as a step because it is killed.
    core->killed = true;
    return core;
  }
  detail::RegisterTween(core);
  return core;
}

template <class V, class Subject>
std::shared_ptr<TweenCore> MakeValue(Subject* subject, float seconds, std::function<V()> get,
                                     std::function<void(V)> set, V to) {
  // The subject is passed along so that the core can tell when the object behind the captured
  // pointers is gone.
  return Register(std::make_shared<ValueTweener<V>>(Seconds(seconds), std::move(get), std::move(set), to), subject);
}

// A tween on one float of a node (one axis of a position or scale); the other axes are
// read afresh on every update so that tweens on different axes can run together.
template <class Get, class Set>
std::shared_ptr<TweenCore> NodeFloat(Node* node, float to, float seconds, Get get, Set set) {
  // The node pointer is dereferenced only when the core calls these, after its check that the
  // targets are alive. For a null node they are built but not called.
  return MakeValue<float>(
      node, seconds, [node, get]() { return get(*node); }, [node, set](float v) { set(*node, v); }, to);
}

template <class V, class Get, class Set>
std::shared_ptr<TweenCore> NodeValue(Node* node, V to, float seconds, Get get, Set set) {
  return MakeValue<V>(
      node, seconds, [node, get]() { return get(*node); }, [node, set](V v) { set(*node, v); }, to);
}

// Returns a reference into `v`, so the caller needs a named copy to read or change. Any axis other
// than 0 or 1 means z.
template <int Axis>
float& AxisOf(Vec3& v) {
  return Axis == 0 ? v.x : Axis == 1 ? v.y : v.z;
}

// One axis of a vector the node reads with `get` and writes back with `set`.
template <int Axis, class Get, class Set>
std::shared_ptr<TweenCore> AxisTween(Node* node, float to, float seconds, Get get, Set set) {
  return NodeFloat(
      node, to, seconds,
      [get](Node& n) {
        Vec3 v = get(n);
        return AxisOf<Axis>(v);
      },
      [get, set](Node& n, float x) {
        // If another tween has moved y to 7 by now, setting x to 4 writes (4, 7), not the y this
        // tween started with.
        Vec3 v = get(n);
        AxisOf<Axis>(v) = x;
        set(n, v);
      });
}

template <int Axis>
std::shared_ptr<TweenCore> WorldAxis(Node* node, float to, float seconds) {
  return AxisTween<Axis>(
      node, to, seconds, [](Node& n) { return n.Position(); }, [](Node& n, Vec3 v) { n.SetPosition(v); });
}

template <int Axis>
std::shared_ptr<TweenCore> LocalAxis(Node* node, float to, float seconds) {
  return AxisTween<Axis>(
      node, to, seconds, [](Node& n) { return n.LocalPosition(); }, [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
}

template <int Axis>
std::shared_ptr<TweenCore> ScaleAxis(Node* node, float to, float seconds) {
  return AxisTween<Axis>(
      node, to, seconds, [](Node& n) { return n.LocalScale(); }, [](Node& n, Vec3 v) { n.SetLocalScale(v); });
}

template <int Axis>
std::shared_ptr<TweenCore> AnchorAxis(Node* node, float to, float seconds) {
  // Widened to three axes only so that AxisTween can be reused; z is dropped on writing, so only
  // axes 0 and 1 have an effect.
  return AxisTween<Axis>(
      node, to, seconds, [](Node& n) { return Vec3(n.AnchoredPosition()); },
      [](Node& n, Vec3 v) { n.SetAnchoredPosition(v.xy()); });
}

// False for an empty handle, without a message. A sequence has already placed its steps by their
// length, so a later change of delay or loops would no longer fit its timeline.
bool Settable(const std::shared_ptr<TweenCore>& core, const char* what) {
  if (!core) return false;
  if (core->started || core->parent) {
    Log::Error(std::string("tween ") + what + " set after the tween started or joined a sequence; ignored");
    return false;
  }
  return true;
}

}  // namespace

// [SECTION] node tweens

Tween Tween::Move(Node* node, Vec3 to, float seconds) {
  // Writes all three axes on every update, so it overrides a single-axis tween running on the same
  // position.
  return Tween(NodeValue<Vec3>(
      node, to, seconds, [](Node& n) { return n.Position(); }, [](Node& n, Vec3 v) { n.SetPosition(v); }));
}
Tween Tween::MoveX(Node* node, float x, float seconds) { return Tween(WorldAxis<0>(node, x, seconds)); }
Tween Tween::MoveY(Node* node, float y, float seconds) { return Tween(WorldAxis<1>(node, y, seconds)); }
Tween Tween::MoveZ(Node* node, float z, float seconds) { return Tween(WorldAxis<2>(node, z, seconds)); }

Tween Tween::LocalMove(Node* node, Vec3 to, float seconds) {
  return Tween(NodeValue<Vec3>(
      node, to, seconds, [](Node& n) { return n.LocalPosition(); }, [](Node& n, Vec3 v) { n.SetLocalPosition(v); }));
}
Tween Tween::LocalMoveX(Node* node, float x, float seconds) { return Tween(LocalAxis<0>(node, x, seconds)); }
Tween Tween::LocalMoveY(Node* node, float y, float seconds) { return Tween(LocalAxis<1>(node, y, seconds)); }
Tween Tween::LocalMoveZ(Node* node, float z, float seconds) { return Tween(LocalAxis<2>(node, z, seconds)); }

Tween Tween::AnchorPos(Node* node, Vec2 to, float seconds) {
  return Tween(NodeValue<Vec2>(
      node, to, seconds, [](Node& n) { return n.AnchoredPosition(); },
      [](Node& n, Vec2 v) { n.SetAnchoredPosition(v); }));
}
Tween Tween::AnchorPosX(Node* node, float x, float seconds) { return Tween(AnchorAxis<0>(node, x, seconds)); }
Tween Tween::AnchorPosY(Node* node, float y, float seconds) { return Tween(AnchorAxis<1>(node, y, seconds)); }

Tween Tween::Scale(Node* node, float to, float seconds) { return Scale(node, Vec3{to, to, to}, seconds); }
Tween Tween::Scale(Node* node, Vec3 to, float seconds) {
  return Tween(NodeValue<Vec3>(
      node, to, seconds, [](Node& n) { return n.LocalScale(); }, [](Node& n, Vec3 v) { n.SetLocalScale(v); }));
}
Tween Tween::ScaleX(Node* node, float x, float seconds) { return Tween(ScaleAxis<0>(node, x, seconds)); }
Tween Tween::ScaleY(Node* node, float y, float seconds) { return Tween(ScaleAxis<1>(node, y, seconds)); }
Tween Tween::ScaleZ(Node* node, float z, float seconds) { return Tween(ScaleAxis<2>(node, z, seconds)); }

Tween Tween::Rotate(Node* node, Vec3 degrees, float seconds, RotateMode mode) {
  // The node is passed twice: the core keeps a reference to rotate it, and Register uses it as the
  // subject and catches a null one.
  return Tween(Register(std::make_shared<RotateTweener>(Seconds(seconds), node, degrees, mode, false), node));
}

Tween Tween::LocalRotate(Node* node, Vec3 degrees, float seconds, RotateMode mode) {
  return Tween(Register(std::make_shared<RotateTweener>(Seconds(seconds), node, degrees, mode, true), node));
}

// [SECTION] graphic and value tweens

Tween Tween::ColorTo(Graphic* graphic, Color to, float seconds) {
  return Tween(MakeValue<Color>(
      static_cast<Component*>(graphic), seconds, [graphic]() { return graphic->color(); },
      [graphic](Color c) { graphic->SetColor(c); }, to));
}

Tween Tween::Fade(Graphic* graphic, float alpha, float seconds) {
  // The colour is read again on each update and only its alpha replaced, so red, green and blue
  // can be changed by others meanwhile.
  return Tween(MakeValue<float>(
      static_cast<Component*>(graphic), seconds, [graphic]() { return graphic->color().a; },
      [graphic](float a) { graphic->SetColor(graphic->color().WithAlpha(a)); }, alpha));
}

Tween Tween::Float(float from, float to, float seconds, std::function<void(float)> setter) {
  // The getter returns the given start, so the setter is first called with the value at the first
  // update and nothing is read from outside. No subject is set, so an object the setter uses is
  // not watched unless SetTarget names it.
  auto core = std::make_shared<ValueTweener<float>>(
      Seconds(seconds), [from]() { return from; }, std::move(setter), to);
  detail::RegisterTween(core);
  return Tween(core);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds) {
  // The getter is called on the first update, not here. With `relative`, a value of 5 at that
  // moment and `to` of 3 end at 8.
  auto core = std::make_shared<ValueTweener<float>>(Seconds(seconds), std::move(getter), std::move(setter), to);
  detail::RegisterTween(core);
  return Tween(core);
}

// [SECTION] settings

Tween& Tween::SetEase(Ease ease) {
  // Allowed at any time, as the curve is looked up on each update. A change on the way makes the
  // value jump: halfway, Linear stands at 0.5 and OutQuad at 0.75.
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Settable(core_, "delay")) core_->delay = Seconds(seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (Settable(core_, "loops")) {
    // Only -1 means endless; 0 and other negative counts play once.
    core_->loops = count == -1 ? -1 : std::max(count, 1);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Has to be known before the first update, when the end value is fixed.
  if (Settable(core_, "relative")) core_->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(Node* node) {
  // Kept apart from the subject, which stays the object the tween was made for.
  if (core_) core_->link = TargetOf(node);
  return *this;
}

Tween& Tween::SetTarget(Component* component) {
  if (core_) core_->link = TargetOf(component);
  return *this;
}

Tween& Tween::OnStart(Action callback) {
  // One callback per event: a second call replaces the first. This and the other callback setters
  // also work after the tween has started or joined a sequence.
  if (core_) core_->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(Action callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(Action callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Action callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

// [SECTION] control

void Tween::Kill(bool complete) {
  if (!core_) return;
  if (core_->parent) {
    Log::Warning("a step of a sequence cannot be killed on its own; kill the sequence");
    return;
  }
  auto keep = core_;  // a callback run on the way may drop this handle
  detail::KillTween(keep, complete);
}

void Tween::Pause() {
  // Ignored without a message for a step of a sequence, whose time comes from the sequence.
  if (core_ && !core_->parent) core_->paused = true;
}

void Tween::Play() {
  if (core_ && !core_->parent) core_->paused = false;
}

bool Tween::IsActive() const { return core_ && core_->IsActive(); }

// A step follows the pause state of its outermost sequence.
bool Tween::IsPlaying() const { return IsActive() && !core_->Root()->paused; }

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  // One pass leaves out the delay and, for a sequence, is the length of its timeline.
  return static_cast<float>(includeLoops ? core_->FullDuration() : core_->LoopDuration());
}

// For a step this is the position of the outermost sequence, not the time within the step.
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->Root()->position) : 0.0f; }

}  // namespace vz
