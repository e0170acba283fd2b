/*
 * Registers the components of the clue level under string names and ties template references and
 * button handlers to C++ members. Each string stands apart from its member pointer, so renaming a
 * member leaves the registered name as it was, while changing a string changes the name the member
 * is registered under.
 */
#include "levels/clues/CluesComponents.h"

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/clues/FindHoleClick.h"
#include "levels/clues/FindHolePoint.h"
#include "levels/clues/FindHoleView.h"

namespace vz {

void RegisterCluesComponents() {
  ComponentRegistry::Register<FindHoleView>("FindHoleView")
      .Base<BaseView>()
      .Ref("textCoin", &FindHoleView::textCoin)
      .Ref("textPower", &FindHoleView::textPower)
      .RefList("imagePointList", &FindHoleView::imagePointList)
      .RefList("imageOkList", &FindHoleView::imageOkList)
      .Ref("wrongObj", &FindHoleView::wrongObj)
      .Ref("rightObj", &FindHoleView::rightObj)
      .Ref("endTips", &FindHoleView::endTips)
      .Ref("textTips", &FindHoleView::textTips)
      .RefList("Found", &FindHoleView::Found)
      .Handler("onTipsPointClick", &FindHoleView::onTipsPointClick)
      .Handler("OnCheckTheAnswer", &FindHoleView::OnCheckTheAnswer)
      .Handler("OnContinueClick", &FindHoleView::OnContinueClick)
      .Handler("OnRetryBtnClick", &FindHoleView::OnRetryBtnClick)
      .Handler("OnHelpTip", &FindHoleView::OnHelpTip)
      .Handler("OnHelpTipsClick", &FindHoleView::OnHelpTipsClick)
      .Handler("OnClose", &FindHoleView::OnClose);
  // Only the marker image is bound by name. Presses reach this class through the pointer
  // interfaces it implements, so it has no Handler entry.
  ComponentRegistry::Register<FindHoleClick>("FindHoleClick").Ref("image", &FindHoleClick::image);
  ComponentRegistry::Register<FindHolePoint>("FindHolePoint");
}

}  // namespace vz
