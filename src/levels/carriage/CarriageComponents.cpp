/*
 * Ties string names to members of the three carriage components, so that a node template can fill
 * their pointers and numbers and name their handlers.
 */
#include "levels/carriage/CarriageComponents.h"

#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Scrollbar.h"
#include "levels/SpineHelper.h"
#include "levels/carriage/Level01.h"
#include "levels/carriage/PressBtn.h"
#include "levels/carriage/ZerivTrigger.h"

namespace vz {

void RegisterCarriageComponents() {
  ComponentRegistry::Register<Level01>("Level01")
      .Base<BaseView>()
      .Ref("textCoin", &Level01::textCoin)
      .Ref("textPower", &Level01::textPower)
      .Ref("Zeriv01", &Level01::Zeriv01)
      .Ref("Zeriv02", &Level01::Zeriv02)
      .Ref("Zeriv03", &Level01::Zeriv03)
      .Ref("scrollbar", &Level01::scrollbar)
      .RefList("scrollbarPoint", &Level01::scrollbarPoint)
      .Ref("txtScrollbar", &Level01::txtScrollbar)
      .Ref("ScuessCount", &Level01::ScuessCount)
      .Field("totalTime", &Level01::totalTime)
      .Handler("OnCloseClick", &Level01::OnCloseClick)
      .Handler("OnFail", &Level01::OnFail);
  // The state flags stay out of the template because OnEnable sets them anew for each run.
  ComponentRegistry::Register<ZerivTrigger>("ZerivTrigger")
      .Field("speed", &ZerivTrigger::speed)
      .Field("walkDrawnSpeed", &ZerivTrigger::walkDrawnSpeed);
  // The sound source and the held flag are left out: Init and the pointer handlers set them while
  // the level runs.
  ComponentRegistry::Register<PressBtn>("PressBtn")
      .Ref("openAnimation", &PressBtn::openAnimation)
      .Ref("btn_show", &PressBtn::btn_show)
      .Ref("btn_gray", &PressBtn::btn_gray);
}

}  // namespace vz
