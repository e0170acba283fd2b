/*
 * Plays a list of tweens and callbacks, kept sorted by start time, as a single tween. The handle
 * methods work out where a step belongs and pass it to the core, which takes ownership, inserts it
 * and stretches the timeline. During play the core turns its own local time into a time for each
 * step and moves the step there, forwards or backwards. Each step's phase records how far it has
 * got, so that it ends once per pass and can be undone.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace vz {
namespace {

using detail::kTimeSlack;
using detail::TweenCore;

class SequenceCore final : public TweenCore {
 public:
  struct Step {
    double at = 0;
    double length = 0;
    std::shared_ptr<TweenCore> tween;  ///< null for a callback
    Action callback;
    int phase = 0;  ///< 0 not reached, 1 running, 2 over
  };

  double LoopDuration() const override { return duration_; }

  /// False (with a message) when steps can no longer be added.
  bool Open(const char* what) const {
    if (parent) {
      Log::Error(std::string("sequence ") + what + " after the sequence became a step of another; ignored");
      return false;
    }
    if (killed || completed) {
      Log::Error(std::string("sequence ") + what + " after the sequence ended; ignored");
      return false;
    }
    if (started) {
      Log::Error(std::string("sequence ") + what + " after the sequence started; ignored");
      return false;
    }
    return true;
  }

  void Add(double at, const std::shared_ptr<TweenCore>& tween, bool first = false) {
    if (!Open("step added")) return;
    if (!tween) {
      Log::Error("sequence step added without a tween; ignored");
      return;
    }
    // The last test keeps a sequence from being added to itself, which would make it its own
    // parent.
    if (tween->parent || tween->started || tween->killed || tween->completed || tween.get() == Root()) {
      Log::Error("sequence step added that already runs, ended or belongs to a sequence; ignored");
      return;
    }
    // Must come before FullDuration is read below, so that the step gets the length of one pass.
    if (tween->loops < 0) {
      Log::Warning("an endless loop inside a sequence plays once");
      tween->loops = 1;
    }
    tween->parent = this;
    Step s;
    s.at = std::max(0.0, at);
    // Read once. Settable refuses a new delay or loop count once the parent is set, so this length
    // stays right.
    s.length = tween->FullDuration();
    s.tween = tween;
    Insert(std::move(s), first);
  }

  void AddCallback(double at, Action callback) {
    if (!Open("callback added")) return;
    Step s;
    s.at = std::max(0.0, at);
    s.callback = std::move(callback);
    Insert(std::move(s), false);
  }

  /// Moves every step later by `seconds`.
  void Shift(double seconds) {
    for (Step& s : steps_) s.at += seconds;
    duration_ += seconds;
  }

  double duration_ = 0;
  double joinAt_ = 0;  ///< start of the step added last, for Join

 protected:
  bool Body(double local, bool forward) override {
    if (forward) {
      // Steps are in time order, so one pass starts, advances and ends them in that order, and
      // a step that ends hands over to the next in the same update.
      for (Step& s : steps_) {
        // The slack lets a step start on time when rounding leaves `local` a hair short of it.
        if (s.at > local + kTimeSlack) break;
        if (s.phase == 2) continue;
        if (!s.tween) {
          // Marked over before the callback runs, so a later update in this pass does not fire it
          // again.
          s.phase = 2;
          if (s.callback) {
            detail::Fire(s.callback);
            if (Aborted()) return false;
          }
          continue;
        }
        s.phase = 1;
        double rel = local - s.at;
        // The step gets the full time, even past its end. With A at 0 and B at 1, each 1 s long,
        // an update to 1.3 finishes A and then puts B at 0.3.
        if (!s.tween->Goto(rel < kTimeSlack ? 0 : rel)) return false;
        if (s.tween->finished) {
          s.phase = 2;
          if (s.tween->onComplete) {
            detail::Fire(s.tween->onComplete);
            if (Aborted()) return false;
          }
        }
      }
      return true;
    }
    // Backwards (a yoyo): undo the steps after `local` from the latest down; no callbacks.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      Step& s = *it;
      if (s.phase == 0) continue;
      double rel = local - s.at;
      if (!s.tween) {
        // Back to not reached, so the callback fires again on the next forward pass.
        if (rel <= kTimeSlack) s.phase = 0;
        continue;
      }
      if (rel >= s.length - kTimeSlack) continue;  // still at its end
      if (rel <= kTimeSlack) {
        s.tween->Rewind();
        s.phase = 0;
      } else {
        // Partly undone: a 1 s step at 1 is drawn at 0.4 when `local` is 1.4. Phase 1 lets the
        // next forward pass move and finish it again.
        if (!s.tween->RenderBack(rel)) return false;
        s.phase = 1;
      }
      if (Aborted()) return false;
    }
    return true;
  }

  void BodyRewind() override {
    // Back to the start values, latest step first, so that the earliest start wins.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      // A step that was not reached has changed nothing, so there is nothing to put back.
      if (it->phase == 0) continue;
      if (it->tween) it->tween->Rewind();
      it->phase = 0;
      if (Aborted()) return;
    }
  }

  // Drops the callbacks here and in every step, and with them whatever they captured; the steps
  // stay listed.
  void Release() override {
    TweenCore::Release();
    for (Step& s : steps_) {
      s.callback = nullptr;
      if (s.tween) s.tween->Release();
    }
  }

  bool OwnTargetsAlive() const override {
    if (!TweenCore::OwnTargetsAlive()) return false;
    for (const Step& s : steps_)
      if (s.tween && !s.tween->TargetsAlive()) return false;
    return true;
  }

  bool OwnAnimates(const Object* target) const override {
    if (TweenCore::OwnAnimates(target)) return true;
    for (const Step& s : steps_)
      if (s.tween && s.tween->Animates(target)) return true;
    return false;
  }

 private:
  void Insert(Step s, bool first) {
    double end = s.at + s.length;
    // Equal times keep the order of adding, since upper_bound lands behind them. A prepended step
    // goes in front even of steps at the same time, which matters when its length is 0.
    auto pos = first ? steps_.begin()
                     : std::upper_bound(steps_.begin(), steps_.end(), s.at,
                                        [](double at, const Step& o) { return at < o.at; });
    steps_.insert(pos, std::move(s));
    // A step inside the timeline leaves the length alone: on 2 s, a 1 s step at 0.5 keeps 2, while
    // one at 1.5 makes it 2.5.
    if (std::isfinite(end)) duration_ = std::max(duration_, end);
  }

  std::vector<Step> steps_;
};

// The cast holds only for a handle whose core came from Sequence::Create.
SequenceCore* Core(const std::shared_ptr<TweenCore>& core) { return static_cast<SequenceCore*>(core.get()); }

double Seconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.0; }

}  // namespace

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  detail::RegisterTween(core);
  return Sequence(core);
}

Sequence& Sequence::Append(Tween tween) {
  if (!core_) return *this;
  SequenceCore* s = Core(core_);
  if (!s->Open("step added")) return *this;
  // On a 2 s timeline a 1 s tween starts at 2 and the length becomes 3; a Join after it also
  // starts at 2.
  double at = s->duration_;
  s->joinAt_ = at;
  s->Add(at, tween.core_);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (core_) Core(core_)->Add(Core(core_)->joinAt_, tween.core_);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (!core_) return *this;
  SequenceCore* s = Core(core_);
  if (!s->Open("step added")) return *this;
  s->joinAt_ = Seconds(atSeconds);
  s->Add(s->joinAt_, tween.core_);
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (!core_ || !tween.core_) return *this;
  SequenceCore* s = Core(core_);
  if (!s->Open("step added")) return *this;
  // Refused before the shift, which would otherwise leave a gap at the start with no step in it.
  if (tween.core_->parent || tween.core_->started || tween.core_->killed || tween.core_->completed) {
    s->Add(0, tween.core_);  // refused, with its message
    return *this;
  }
  // An endless tween counts as one pass, matching what Add will make of it. Prepending 0.5 s moves
  // steps at 0 and 1 to 0.5 and 1.5.
  double length =
      tween.core_->loops < 0 ? tween.core_->delay + tween.core_->LoopDuration() : tween.core_->FullDuration();
  s->Shift(length);
  s->joinAt_ = 0;
  s->Add(0, tween.core_, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!core_) return *this;
  SequenceCore* s = Core(core_);
  if (!s->Open("wait added")) return *this;
  // A tween joined next starts together with the wait, not after it.
  s->joinAt_ = s->duration_;
  s->duration_ += Seconds(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!core_) return *this;
  SequenceCore* s = Core(core_);
  if (!s->Open("wait added")) return *this;
  s->Shift(Seconds(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Action callback) {
  // Adds no length, so a tween appended next starts at the same time, right after the callback.
  if (core_) Core(core_)->AddCallback(Core(core_)->duration_, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Action callback) {
  if (core_) Core(core_)->AddCallback(Seconds(atSeconds), std::move(callback));
  return *this;
}

}  // namespace vz
