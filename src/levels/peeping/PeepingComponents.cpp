/*
 * Registers the two components of the peeping level, binding their member pointers and tap methods
 * to the strings used in node templates. The two are registered separately and meet only at run
 * time, when LongPressBtn searches its parents for the level.
 */
#include "levels/peeping/PeepingComponents.h"

#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/peeping/Level02View.h"
#include "levels/peeping/LongPressBtn.h"

namespace vz {

void RegisterPeepingComponents() {
  // Keys are matched to members class by class: "xiaohongSpine" and "imageLeftUper" appear in both
  // registrations and fill separate pointers. "imageleft" here and "imageLeft" below differ in
  // case.
  ComponentRegistry::Register<Level02View>("Level02View")
      .Base<BaseView>()
      .Ref("textCoin", &Level02View::textCoin)
      .Ref("textPower", &Level02View::textPower)
      .Ref("xiaohongSpine", &Level02View::xiaohongSpine)
      .Ref("part1", &Level02View::part1)
      .Ref("part2", &Level02View::part2)
      .Ref("imageleft", &Level02View::imageleft)
      .Ref("imageLeftUper", &Level02View::imageLeftUper)
      .Ref("imageFace", &Level02View::imageFace)
      .Ref("targetImage", &Level02View::targetImage)
      .Handler("OnBtnAClick", &Level02View::OnBtnAClick)
      .Handler("OnBtnBClick", &Level02View::OnBtnBClick)
      .Handler("OnCloseClick", &Level02View::OnCloseClick);
  // Pressing and releasing need no Handler entry, as they arrive through the pointer interfaces;
  // AnswerWrong is the one method bound by name. The level has no Ref either, so this node must
  // sit beneath it.
  ComponentRegistry::Register<LongPressBtn>("LongPressBtn")
      .Ref("partOneObj", &LongPressBtn::partOneObj)
      .Ref("partTwoObj", &LongPressBtn::partTwoObj)
      .Ref("xiaohongSpine", &LongPressBtn::xiaohongSpine)
      .Ref("vazururSpine", &LongPressBtn::vazururSpine)
      .Ref("tipsSpine", &LongPressBtn::tipsSpine)
      .Ref("faceStart", &LongPressBtn::faceStart)
      .Ref("faceEnd", &LongPressBtn::faceEnd)
      .Ref("imageTarget", &LongPressBtn::imageTarget)
      .Ref("hand", &LongPressBtn::hand)
      .Ref("imageLeft", &LongPressBtn::imageLeft)
      .Ref("imageLeftUper", &LongPressBtn::imageLeftUper)
      .Ref("imageTalkBg", &LongPressBtn::imageTalkBg)
      .Ref("imageTalk", &LongPressBtn::imageTalk)
      .Ref("textIconTips", &LongPressBtn::textIconTips)
      .Ref("textTips", &LongPressBtn::textTips)
      .Ref("textPeepingTips", &LongPressBtn::textPeepingTips)
      .Field("interval", &LongPressBtn::interval)
      .Handler("AnswerWrong", &LongPressBtn::AnswerWrong);
}

}  // namespace vz
