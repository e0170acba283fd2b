/*
 * Registers the fruit game's components under string names, with their tunable numbers, node
 * references and button handlers. The game logic holds the rules and score limits, the view holds
 * the labels, result window and slider, and each fruit carries its own price.
 */
#include "levels/fruits/FruitsComponents.h"

#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Slider.h"
#include "levels/SpineHelper.h"
#include "levels/fruits/FruitsData.h"
#include "levels/fruits/FruitsGameLogic.h"
#include "levels/fruits/FruitsGameView.h"
#include "levels/fruits/Level03View.h"
#include "levels/fruits/LineCollider.h"

namespace vz {

void RegisterFruitsComponents() {
  // FruitsGameLogic adds up this price over the fruits under its root whose body is dynamic, so a
  // hanging fruit does not count yet.
  ComponentRegistry::Register<FruitsData>("FruitsData").Field("score", &FruitsData::score);
  ComponentRegistry::Register<LineCollider>("LineCollider");
  // The list of first fruits is used up from the front, each value clamped to a valid kind, before
  // random picks begin. Reaching maxScore ends the game by itself, while passScore decides whether
  // the result counts as a pass.
  ComponentRegistry::Register<FruitsGameLogic>("FruitsGameLogic")
      .Field("theFirstThreeFruits", &FruitsGameLogic::theFirstThreeFruits)
      .Field("passScore", &FruitsGameLogic::passScore)
      .Field("maxScore", &FruitsGameLogic::maxScore)
      .Field("settledGravityScale", &FruitsGameLogic::settledGravityScale)
      .Handler("ToResult", &FruitsGameLogic::ToResult)
      // The argument is the path of the retry button under the screen, which turns once.
      .Handler("ReTry", &FruitsGameLogic::ReTryByPath);
  ComponentRegistry::Register<FruitsGameView>("FruitsGameView")
      .Base<BaseView>()
      .Ref("curFruitsPrice", &FruitsGameView::curFruitsPrice)
      .Ref("resultFruitsPrice", &FruitsGameView::resultFruitsPrice)
      .Ref("infoText", &FruitsGameView::infoText)
      .Ref("buttonText", &FruitsGameView::buttonText)
      .Ref("textCoin", &FruitsGameView::textCoin)
      .Ref("textPower", &FruitsGameView::textPower)
      .Ref("resultWindow", &FruitsGameView::resultWindow)
      .Ref("winIcon", &FruitsGameView::winIcon)
      .Ref("lostIcon", &FruitsGameView::lostIcon)
      .Ref("slider", &FruitsGameView::slider)
      .Ref("bossSpine", &FruitsGameView::bossSpine)
      .Handler("ToNextLevel", &FruitsGameView::ToNextLevel)
      .Handler("BackToMainView", &FruitsGameView::BackToMainView);
  ComponentRegistry::Register<Level03View>("Level03View").Base<BaseView>();
}

}  // namespace vz
