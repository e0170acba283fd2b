#pragma once
// Playing a chat level through the real game: which messages appear and when, answering
// the panels as a player does (once they have slid up), and the end tips' remark.

#include <functional>
#include <string>
#include <vector>

#include "support/GameTestSupport.h"

namespace vz {
class ChatView;
}

namespace vz::test {

class ChatPlayer {
 public:
  struct Shown {
    int message;
    double time;  ///< game seconds
  };
  ChatPlayer(GameHarness& game, ViewType level) : g_(game), type_(level) {}

  ChatView* View() const;
  /// Opens the level from the map by tapping its pin.
  bool OpenFromMap(const std::string& pin);
  /// Runs frames, noting messages as they appear, until `done` or `seconds` pass.
  bool WaitUntil(const std::function<bool()>& done, double seconds);
  void Wait(double seconds);
  /// Waits for the reply (sticker) panel to be up and still, then taps `button`; with
  /// `twice` taps it again on the next frame, as a hasty player does.
  bool Reply(const std::string& button, bool twice = false);
  bool Sticker(const std::string& button, bool twice = false);
  /// Messages in the order they appeared in (since the level opened or Forget()).
  std::vector<int> Order() const;
  const std::vector<Shown>& Log() const { return shown_; }
  /// Game seconds at which `message` appeared, or -1.
  double TimeOf(int message) const;
  /// Messages shown now.
  std::vector<int> Visible() const;
  void Forget() {
    shown_.clear();
    seen_.clear();
  }

 private:
  bool Answer(bool emo, const std::string& button, bool twice);
  void Poll();
  GameHarness& g_;
  ViewType type_;
  std::vector<Shown> shown_;
  std::vector<bool> seen_;
};

}  // namespace vz::test
