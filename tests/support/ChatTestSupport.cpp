/*
 * Plays a chat level by stepping the harness and sampling the view's message objects. Waits go
 * through WaitUntil, which polls before each check, so shown_ gains an entry whenever a poll finds
 * an object active that the poll before had not. Order and TimeOf read that log, while Visible
 * reads the live view. A logged time is that of the poll that noticed the message, and frames run
 * directly on the harness are not sampled.
 */
#include "support/ChatTestSupport.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "levels/chat/ChatView.h"
#include "ui/ViewManager.h"

namespace vz::test {

ChatView* ChatPlayer::View() const { return dynamic_cast<ChatView*>(ViewManager::GetView(type_)); }

bool ChatPlayer::OpenFromMap(const std::string& pin) {
  if (!g_.Tap(pin)) return false;
  // Only a tap that landed starts a new log; with seen_ empty, messages already active at the next
  // poll count as new.
  Forget();
  return WaitUntil([&] { return g_.IsOpen(type_); }, 2);
}

// Logs rising edges only: a message that stays up is logged once, one hidden and shown again is
// logged twice. Without a view, seen_ stays as it was.
void ChatPlayer::Poll() {
  ChatView* v = View();
  if (!v) return;
  if (seen_.size() < v->allObjList.size()) seen_.resize(v->allObjList.size(), false);
  for (size_t i = 0; i < v->allObjList.size(); ++i) {
    bool on = v->allObjList[i] && v->allObjList[i]->ActiveInHierarchy();
    if (on && !seen_[i]) shown_.push_back({static_cast<int>(i), Time::time});
    seen_[i] = on;
  }
}

bool ChatPlayer::WaitUntil(const std::function<bool()>& done, double seconds) {
  Poll();
  return g_.WaitUntil(
      [&] {
        Poll();
        return done();
      },
      seconds);
}

void ChatPlayer::Wait(double seconds) {
  WaitUntil([] { return false; }, seconds);
}

bool ChatPlayer::Answer(bool emo, const std::string& button, bool twice) {
  ChatView* v = View();
  if (!v) return false;
  Node* panel = emo ? v->emoObj : v->chooseObj;
  // The panel must be offered and its tween finished, so the tap meets a button at rest; after 30
  // seconds the answer fails.
  bool up = WaitUntil(
      [&] { return (emo ? v->IsEmoOffered() : v->IsChooseOffered()) && !TweenManager::IsTweening(panel); }, 30);
  if (!up || !g_.Tap(button)) return false;
  if (twice) {
    g_.Frames(1);
    Poll();
    g_.Tap(button);  // the panel is on its way down: the button may still be under the finger
  }
  Poll();
  return true;
}

bool ChatPlayer::Reply(const std::string& button, bool twice) { return Answer(false, button, twice); }
bool ChatPlayer::Sticker(const std::string& button, bool twice) { return Answer(true, button, twice); }

std::vector<int> ChatPlayer::Order() const {
  std::vector<int> out;
  for (const Shown& s : shown_) out.push_back(s.message);
  return out;
}

// The earliest appearance wins when a message was logged more than once.
double ChatPlayer::TimeOf(int message) const {
  for (const Shown& s : shown_)
    if (s.message == message) return s.time;
  return -1;
}

// Tests the object's own flag, so a message under an inactive parent is listed here although Poll
// would not log it.
std::vector<int> ChatPlayer::Visible() const {
  std::vector<int> out;
  if (ChatView* v = View())
    for (size_t i = 0; i < v->allObjList.size(); ++i)
      if (v->allObjList[i] && v->allObjList[i]->ActiveSelf()) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace vz::test
