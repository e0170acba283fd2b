/*
 * Turns a position in seconds, delay included, into a loop number and a local time, which the
 * virtual Body shows. Goto moves forwards and runs the callbacks; RenderBack and Rewind move back
 * and run none themselves. They share bodyStarted, loopsDone and finished, so a forward move after
 * a backward one picks up in the loop left there.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace vz::detail {

double TweenCore::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + loops * LoopDuration();
}

TweenCore* TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return t;
}

const TweenCore* TweenCore::Root() const {
  const TweenCore* t = this;
  while (t->parent) t = t->parent;
  return t;
}

bool TweenCore::Target::Alive() const {
  // A target never set has no id and counts as alive; a set one is dead once neither reference
  // yields an object.
  if (!id) return true;
  if (Node* n = node.Get()) return !n->IsDestroyed();
  if (Component* c = component.Get()) return !c->IsDestroyed();
  return false;
}

bool TweenCore::OwnTargetsAlive() const { return subject.Alive() && link.Alive(); }

bool TweenCore::OwnAnimates(const Object* target) const { return subject.id == target || link.id == target; }

bool TweenCore::TargetsAlive() const { return OwnTargetsAlive(); }

// Without the null check, a null target would match an unset subject or link, whose id is null
// too.
bool TweenCore::Animates(const Object* target) const { return target && OwnAnimates(target); }

bool TweenCore::Goto(double pos) {
  if (!bodyStarted) {
    if (pos < delay - kTimeSlack) return true;
    bodyStarted = true;
    if (onStart) {
      detail::Fire(onStart);
      if (Aborted()) return false;
    }
  }
  if (finished) return true;
  const double d = LoopDuration();
  const double t = std::max(0.0, pos - delay);
  // One update can cross several loops: with no delay, three restarting loops of 1 s and a first
  // pos of 2.5, Body gets 1, 1 and 0.5.
  for (;;) {
    const bool back = loopType == LoopType::Yoyo && loopsDone % 2 == 1;
    double local = t - loopsDone * d;
    if (local < kTimeSlack) local = 0;  // a hair past a loop's end is its start
    if (local < d - kTimeSlack) {
      if (!Body(back ? d - local : local, !back)) return false;
      break;
    }
    // This loop ends in this update; the next one gets the time left over.
    if (!Body(back ? 0 : d, !back)) return false;
    ++loopsDone;
    if (onStepComplete) {
      detail::Fire(onStepComplete);
      if (Aborted()) return false;
    }
    if (loops >= 0 && loopsDone >= loops) {
      finished = true;
      break;
    }
    if (loopType == LoopType::Restart) BodyRewind();
    if (Aborted()) return false;
    // Such a loop uses up no time, so without this break the for would spin until a callback
    // killed the tween.
    if (d <= kTimeSlack && loops < 0) break;  // an endless zero-length loop: once per update
  }
  if (onUpdate) {
    detail::Fire(onUpdate);
    if (Aborted()) return false;
  }
  return true;
}

bool TweenCore::RenderBack(double pos) {
  finished = false;
  const double d = LoopDuration();
  const double t = pos - delay;
  // Clearing bodyStarted here makes a later Goto run onStart again.
  if (t <= kTimeSlack || d <= kTimeSlack) {
    bool ok = true;
    if (bodyStarted || loopsDone > 0) ok = Body(0, false);
    bodyStarted = false;
    loopsDone = 0;
    return ok;
  }
  int k = static_cast<int>(std::floor(t / d));
  // At the exact end floor gives one loop too many: three loops of 2 s at t = 6 give 3, capped to
  // 2, so local becomes 2, the last loop's end.
  if (loops > 0) k = std::min(k, loops - 1);
  const double local = std::clamp(t - k * d, 0.0, d);
  loopsDone = k;
  bodyStarted = true;
  const bool back = loopType == LoopType::Yoyo && k % 2 == 1;
  return Body(back ? d - local : local, false);
}

void TweenCore::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
}

void TweenCore::Rewind() {
  if (bodyStarted || loopsDone > 0 || finished) RenderBack(0);
  bodyStarted = false;
  finished = false;
  loopsDone = 0;
}

}  // namespace vz::detail
