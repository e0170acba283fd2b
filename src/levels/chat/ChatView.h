#pragma once
// ChatView: what the two chat levels share. A chat is a scrolling list of message bubbles
// that appear one at a time, an input bar at the bottom, and two panels (replies and
// stickers) that slide up from below the screen and back. The level decides which bubble
// shows when; this base shows it, keeps the newest one in view and runs the panels.
//
// Each panel takes one tap per offering: the first tap closes it and counts, further taps
// before it is offered again do nothing. The panels and the input bar are anchored to the
// bottom edge of the screen, so their places hold at every window size; the list's bottom
// follows whatever stands at the bottom, so a panel never covers the newest bubble.

#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "levels/LevelView.h"

namespace vz {

class ScrollRect;
class Text;

class ChatView : public LevelView {
  VZ_COMPONENT(ChatView)
 public:
  // Set in the template.
  ScrollRect* scrollContent = nullptr;
  /// The level's message bubbles, in the level's own numbering.
  std::vector<Node*> allObjList;
  /// Reply panel with buttons A and B; rests just below the screen.
  Node* chooseObj = nullptr;
  /// Sticker panel; rests just below the screen.
  Node* emoObj = nullptr;
  /// The input bar, shown while no panel is up.
  Node* wordBg = nullptr;
  Text* textA = nullptr;
  Text* textB = nullptr;
  /// Pause between dialogue steps, seconds.
  float interval = 3;

  /// The reply turn last offered (0 before the first).
  int index = 0;
  /// Resting heights of the panels: their bottom edge above the screen's, canvas units.
  float originY = 0;
  float orginEmoY = 0;

  /// Slides `target`'s bottom edge to `anchoredY` above the screen's bottom over `duration`
  /// seconds; `completeCallBack` (may be empty) runs at the end.
  void DoMove(Node* target, float anchoredY, float duration, Action completeCallBack, Ease easeType);
  /// Puts the list at its bottom, so the newest message is in view.
  void SetScrollPos();
  /// True while the reply (sticker) panel is offered and not yet answered.
  bool IsChooseOffered() const { return chooseOffered_; }
  bool IsEmoOffered() const { return emoOffered_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

  /// Back to the first frame of the chat: no bubbles, panels down, the input bar up, list at
  /// the top, turn 0.
  void ResetChat();
  /// Shows bubble `i` with `sound` (empty: none) and brings it into view.
  void ShowMessage(int i, const std::string& sound);
  /// Offers the next reply turn with these captions: `index` goes up by one.
  void OfferChoose(const std::string& a, const std::string& b);
  /// Takes the tap on a reply button: false when no turn is offered (a second tap); otherwise
  /// the panel slides away and the turn counts.
  bool TakeChoose();
  void OfferEmo();
  bool TakeEmo();
  static void Play(const std::string& sound);

 private:
  void SlideIn(Node* panel);
  void SlideOut(Node* panel, float restY, uint32_t& offering);
  void FitListAbovePanels();
  float TopOf(const Node* bottomNode) const;

  bool chooseOffered_ = false;
  bool emoOffered_ = false;
  // Counts the offerings, so a slide-out that ends after the panel was offered again leaves
  // it up.
  uint32_t chooseOffering_ = 0;
  uint32_t emoOffering_ = 0;
  float listTop_ = 0;
  float listBottom_ = -1;
};

}  // namespace vz
