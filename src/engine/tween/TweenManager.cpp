#include "engine/tween/TweenManager.h"

#include <memory>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/detail/TweenCore.h"

namespace vz {
namespace {

using detail::TweenCore;

struct State {
  std::vector<std::shared_ptr<TweenCore>> active;
  /// Made since the last pass (or during it): started with zero elapsed time.
  std::vector<std::shared_ptr<TweenCore>> pending;
  bool updating = false;
};

State& S() {
  static State s;
  return s;
}

// Rounds of new tweens started within one pass (each round may make more); a chain of
// zero-length tweens that make each other stops here and goes on next frame.
constexpr int kMaxStartRounds = 64;

bool Gone(const TweenCore& t) { return t.killed || t.completed || t.parent; }

void Finish(TweenCore& t) {
  t.completed = true;
  if (t.onComplete) detail::Fire(t.onComplete);
}

// Jumps a tween to its end: the end of its last loop, or of the current one when endless.
void CompleteNow(TweenCore& t) {
  if (!t.TargetsAlive()) {
    t.killed = true;
    return;
  }
  if (t.loops < 0) t.loops = t.loopsDone + 1;
  double end = t.FullDuration();
  t.started = true;
  t.busy = true;
  t.position = std::max(t.position, end);
  bool ok = t.Goto(end);
  t.busy = false;
  if (!ok || t.killed) return;
  Finish(t);
}

void Advance(const std::shared_ptr<TweenCore>& tween, double dt) {
  TweenCore& t = *tween;
  if (Gone(t) || t.paused) return;
  if (!t.TargetsAlive()) {
    t.killed = true;
    return;
  }
  t.busy = true;
  bool ok;
  if (!t.started) {
    t.started = true;
    ok = t.Goto(0);
  } else {
    t.position += dt;
    ok = t.Goto(t.position);
  }
  t.busy = false;
  if (!ok || t.killed) return;
  if (t.completeRequested) {
    t.completeRequested = false;
    CompleteNow(t);
    return;
  }
  if (t.finished) Finish(t);
}

}  // namespace

namespace detail {

void RegisterTween(const std::shared_ptr<TweenCore>& tween) { S().pending.push_back(tween); }

void KillTween(const std::shared_ptr<TweenCore>& tween, bool complete) {
  TweenCore& t = *tween;
  if (Gone(t)) return;
  if (!complete) {
    t.killed = true;
    return;
  }
  if (t.busy) {
    // From one of its own callbacks: finish the update under way first.
    t.completeRequested = true;
    return;
  }
  CompleteNow(t);
}

}  // namespace detail

namespace {

// Starts the tweens made since the last pass (and those their starts make, a few rounds
// deep), then drops the ended ones.
void StartNew(State& s) {
  for (int round = 0; round < kMaxStartRounds && !s.pending.empty(); ++round) {
    std::vector<std::shared_ptr<TweenCore>> batch;
    batch.swap(s.pending);
    for (auto& t : batch) {
      if (Gone(*t)) {
        if (!t->parent) t->Release();
        continue;
      }
      s.active.push_back(t);
      Advance(t, 0);
    }
  }
  if (!s.pending.empty()) Log::Warning("tweens kept making new tweens at once; the rest start next frame");
  std::erase_if(s.active, [](const std::shared_ptr<TweenCore>& t) {
    if (!Gone(*t)) return false;
    if (!t->parent) t->Release();
    return true;
  });
}

}  // namespace

void TweenManager::Update(float dt) {
  State& s = S();
  if (s.updating) return;
  s.updating = true;
  const double step = dt > 0 ? dt : 0.0;
  // Running tweens first, then the new ones, so that a tween made this frame writes last.
  size_t running = s.active.size();
  for (size_t i = 0; i < running && i < s.active.size(); ++i) {
    std::shared_ptr<TweenCore> t = s.active[i];  // held: a callback may drop every other reference
    Advance(t, step);
  }
  StartNew(s);
  s.updating = false;
}

void TweenManager::StartPending() {
  State& s = S();
  if (s.updating || s.pending.empty()) return;
  s.updating = true;
  StartNew(s);
  s.updating = false;
}

int TweenManager::KillAll(const Object* target, bool complete) {
  if (!target) return 0;
  State& s = S();
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list)
      if (!Gone(*t) && t->Animates(target)) hit.push_back(t);
  for (auto& t : hit) detail::KillTween(t, complete);
  return static_cast<int>(hit.size());
}

int TweenManager::KillAllUnder(const Node* root, bool complete) {
  if (!root) return 0;
  std::vector<const Object*> targets;
  root->VisitDepthFirst([&](const Node& n) {
    targets.push_back(&n);
    for (auto& c : n.Components()) targets.push_back(c.get());
    return false;
  });
  State& s = S();
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list) {
      if (Gone(*t)) continue;
      for (const Object* o : targets)
        if (t->Animates(o)) {
          hit.push_back(t);
          break;
        }
    }
  for (auto& t : hit) detail::KillTween(t, complete);
  return static_cast<int>(hit.size());
}

int TweenManager::KillEverything(bool complete) {
  State& s = S();
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list)
      if (!Gone(*t)) hit.push_back(t);
  for (auto& t : hit) detail::KillTween(t, complete);
  return static_cast<int>(hit.size());
}

bool TweenManager::IsTweening(const Object* target) {
  if (!target) return false;
  State& s = S();
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list)
      if (!Gone(*t) && t->Animates(target)) return true;
  return false;
}

int TweenManager::ActiveCount() {
  State& s = S();
  int n = 0;
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list)
      if (!Gone(*t)) ++n;
  return n;
}

void TweenManager::ResetForTests() {
  State& s = S();
  for (auto* list : {&s.active, &s.pending})
    for (auto& t : *list) {
      t->killed = true;
      if (!t->parent) t->Release();
    }
  s.active.clear();
  s.pending.clear();
  s.updating = false;
}

}  // namespace vz
