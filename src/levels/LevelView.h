#pragma once
// LevelView: the base of every level screen. A level that is hidden (closed, replaced by the
// map, hidden for a retry) leaves nothing behind: the pending steps and tweens of its whole
// subtree end, the tips panels it opened close, and every callback it handed out through
// Guard() does nothing once the showing it belongs to is over. So nothing a level started can
// open over the map later, and no stale step reaches the next run. A hint the player opened
// over the level closes with it too.

#include <cstdint>

#include "ui/BaseView.h"
#include "ui/FailCallBack.h"

namespace vz {

class LevelView : public BaseView {
 public:
  /// Wraps `action` so it runs only while this showing lasts: not after the level was hidden
  /// or destroyed, and not in a later showing.
  Action Guard(Action action);
  /// The same, packed for the tips panels' open data.
  FailCallBack GuardCallBack(Action action) { return FailCallBack{Guard(std::move(action))}; }
  /// Counts the showings; a callback that captured an older value belongs to a finished run.
  uint32_t RunId() const { return runId_; }
  /// True while `runId` is the current showing and the level is shown.
  bool IsCurrentRun(uint32_t runId) const { return runId == runId_ && IsActiveAndEnabled(); }
  /// True while the player reads a level's hint.
  static bool HintShown();

 protected:
  /// A won level: the progress moves on and the level counts as finished on the map.
  void RecordWin();
  /// Ends the showing's pending work. Overrides call it first.
  void OnDisable() override;

 private:
  uint32_t runId_ = 1;
};

}  // namespace vz
