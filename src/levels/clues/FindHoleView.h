#pragma once
// The find-the-clues level: Vazurur inspects a department meeting for the boss. Six prompts
// in a fixed order, each answered by tapping the matching spot in the meeting-room picture
// and pressing check; a right answer shows its punch line, a wrong one offers retry or help.
// The sixth right answer wins.

#include <array>
#include <string>
#include <vector>

#include "core/ListenerManager.h"
#include "levels/LevelView.h"

namespace vz {

class Image;
class Text;

class FindHoleView : public LevelView {
  VZ_COMPONENT(FindHoleView)
 public:
  static constexpr int kClueCount = 6;
  /// The selection when nothing (or the background) was tapped.
  static constexpr int kNoSelection = 100;
  /// Seconds per character of the typed prompt.
  static constexpr float kTypeTime = 0.05f;
  /// How long the finished picture stays in view before the success screen.
  static constexpr float kWinPause = 1.2f;

  FindHoleView();

  // Set in the template.
  Text* textCoin = nullptr;
  Text* textPower = nullptr;
  /// Highlights: element i marks clue i as selected.
  std::vector<Image*> imagePointList;
  /// Found-marks: element i shows that clue i is done.
  std::vector<Image*> imageOkList;
  Node* wrongObj = nullptr;
  Node* rightObj = nullptr;
  /// The current clue's punch line, shown on the right-answer panel.
  Text* endTips = nullptr;
  /// The prompt, typed out.
  Node* textTips = nullptr;
  std::vector<Node*> Found;

  int showTipsIndex = 0;
  int currentSelectTipsIndex = 0;
  std::array<std::string, kClueCount> tips;

  static const std::array<const char*, kClueCount>& Prompts();
  static const std::array<const char*, kClueCount>& PunchLines();

  /// Starts the typewriter of the node's label with `content` at `time` s per character
  /// (adding the typewriter when missing); does nothing for a node without a label.
  static void PlayAutoText(Node* node, const std::string& content, float time);

  void onTipsPointClick(int index);
  void OnCheckTheAnswer();
  void OnContinueClick();
  void OnRetryBtnClick();
  void OnHelpTip();
  void OnHelpTipsClick();
  void OnClose();

  /// True once the sixth answer was right (the success screen follows).
  bool IsWon() const { return showTipsIndex >= kClueCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowTips();
  void OnTapOutside(const EventData& data);
  void RefreshCurrency(const EventData& data = {});
  void HideAllHighlights();
  void ShowHighlight(int index);
  void RefreshFound();
  bool PanelShown() const;
  void OpenSuccess();
};

}  // namespace vz
