/*
 * Registers Level05View under its string name with ChatView as its base, tying four member
 * pointers and five click methods to the strings that node templates use.
 */
#include "levels/overtime/OvertimeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/overtime/Level05View.h"

namespace vz {

void RegisterOvertimeComponents() {
  // The quoted names are independent of the C++ ones: a renamed member must keep its string.
  ComponentRegistry::Register<Level05View>("Level05View")
      .Base<ChatView>()
      .Ref("startTips", &Level05View::startTips)
      .Ref("startTf", &Level05View::startTf)
      .Ref("endTips", &Level05View::endTips)
      .Ref("bikongSpine", &Level05View::bikongSpine)
      .Handler("OnStartTipsClick", &Level05View::OnStartTipsClick)
      .Handler("OnChooseAClick", &Level05View::OnChooseAClick)
      .Handler("OnChooseBClick", &Level05View::OnChooseBClick)
      .Handler("OnEmoBtnClick", &Level05View::OnEmoBtnClick)
      .Handler("OnCloseClick", &Level05View::OnCloseClick);
}

}  // namespace vz
