/*
 * Tells the component registry which members a node template may set and which methods it may
 * name. Plain values go through Field, pointers through Ref or RefList, methods through Handler,
 * and values that need a check or a setter through Custom. One function covers the shared
 * components and then calls a second for the screens built on BaseView. The string keys are
 * separate from the C++ names, so renaming a member leaves templates valid, while changing a key
 * means changing the templates that use it.
 */
#include "ui/UiComponents.h"

#include "core/GameConfig.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Toggle.h"
#include "graphics/UICLineRenderer.h"
#include "ui/AutoText.h"
#include "ui/BaseView.h"
#include "ui/ButtonClickSound.h"
#include "ui/HintButton.h"
#include "ui/ProgressBar.h"
#include "ui/TextSpacing.h"
#include "ui/ToastManager.h"
#include "ui/TouchDrag.h"
#include "ui/ViewManager.h"
#include "ui/ViewMaskTouch.h"
#include "ui/screens/EndTipsView.h"
#include "ui/screens/GameFailView.h"
#include "ui/screens/GameSuccessView.h"
#include "ui/screens/HintView.h"
#include "ui/screens/LoadingView.h"
#include "ui/screens/MainView.h"
#include "ui/screens/QuitConfirmView.h"
#include "ui/screens/RoleMapView.h"
#include "ui/screens/SettingInfoView.h"
#include "ui/screens/StartTipsView.h"

namespace vz {

// Declared here because the function below calls it ahead of its definition and the header leaves
// it out.
void RegisterScreens();

void RegisterUiComponents() {
  ComponentRegistry::Register<GameConfig>("GameConfig")
      .Field("Debug", &GameConfig::Debug)
      .Field("isShowEventLog", &GameConfig::isShowEventLog)
      .Field("isHotUpdate", &GameConfig::isHotUpdate)
      .Field("Language", &GameConfig::Language);
  // The view manager reads viewLayer from the loaded template's root, before an instance exists,
  // to pick the parent. Members such as openCount, isTop and viewSiblingIndex are left out because
  // opening and sorting write them. Close is virtual, so a call through this pointer reaches a
  // screen's override; its default argument is not part of the pointer type, so the caller has to
  // pass bClean.
  ComponentRegistry::Register<BaseView>("BaseView")
      .Field("viewLayer", &BaseView::viewLayer)
      .Field("CanHide", &BaseView::CanHide)
      .Field("isMask", &BaseView::isMask)
      .Field("touchMaskClose", &BaseView::touchMaskClose)
      .Field("IsWindowOpenAni", &BaseView::IsWindowOpenAni)
      .RefList("backButtons", &BaseView::backButtons)
      .Handler("Close", static_cast<void (BaseView::*)(bool)>(&BaseView::Close));
  // With a layer left unset, GetLayerGameObject returns null and a newly loaded view stays
  // directly under the manager's own node. Without windowsMask the mask steps are skipped.
  ComponentRegistry::Register<ViewManager>("ViewManager")
      .Ref("contentLayer", &ViewManager::contentLayer)
      .Ref("navigationBarLayer", &ViewManager::navigationBarLayer)
      .Ref("windowLayer", &ViewManager::windowLayer)
      .Ref("tipsLayer", &ViewManager::tipsLayer)
      .Ref("guideLayer", &ViewManager::guideLayer)
      .Ref("alterLayer", &ViewManager::alterLayer)
      .Ref("loadingLayer", &ViewManager::loadingLayer)
      .Ref("windowsMask", &ViewManager::windowsMask)
      .RefList("blackMaskLsit", &ViewManager::blackMaskLsit)
      .Ref("UIPoolRoot", &ViewManager::UIPoolRoot);
  ComponentRegistry::Register<ViewMaskTouch>("ViewMaskTouch").Field("viewLayer", &ViewMaskTouch::viewLayer);
  // The progress key needs a Custom entry because the member behind it is private and has to go
  // through SetProgress.
  ComponentRegistry::Register<ProgressBar>("ProgressBar")
      .Ref("barImage", &ProgressBar::barImage)
      .Field("mode", &ProgressBar::mode)
      .Field("totalLength", &ProgressBar::totalLength)
      .RefList("nodeList", &ProgressBar::nodeList)
      .Custom("progress", [](ProgressBar& p, const nlohmann::json& j, PrefabContext&) -> std::string {
        if (!j.is_number()) return "expects a number";
        // Caps the value, so 1.5 is stored as 1, and draws with whatever barImage, mode and
        // totalLength hold at that moment; with no image it only stores the number.
        p.SetProgress(j.get<float>());
        return {};
      });
  ComponentRegistry::Register<AutoText>("AutoText").Field("time", &AutoText::time);
  ComponentRegistry::Register<TextSpacing>("TextSpacing").Field("Spacing", &TextSpacing::Spacing);
  ComponentRegistry::Register<TouchDrag>("TouchDrag")
      .Ref("DragTarget", &TouchDrag::DragTarget)
      .Field("IsRestrictedRrea", &TouchDrag::IsRestrictedRrea)
      .Custom("RestrictedRrea", [](TouchDrag& t, const nlohmann::json& j, PrefabContext&) -> std::string {
        // The size is checked first so that j[0] to j[3] exist, and nothing is assigned until all
        // four have passed, so a bad array leaves the old bounds in place.
        if (!j.is_array() || j.size() != 4) return "expects [x, y, width, height]";
        for (auto& v : j)
          if (!v.is_number()) return "expects [x, y, width, height]";
        // The last two are upper limits, not extents: [-100, -50, 100, 50] lets x run from -100 to
        // 100 and y from -50 to 50.
        t.RestrictedRrea = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return {};
      });
  ComponentRegistry::Register<ButtonClickSound>("ButtonClickSound").Field("SoundName", &ButtonClickSound::SoundName);
  ComponentRegistry::Register<HintButton>("HintButton")
      .Field("hint", &HintButton::hint)
      .Handler("ShowHint", &HintButton::ShowHint);
  // A toast needs both refs: Show returns quietly when either is null. tipsGo is cloned for each
  // message.
  ComponentRegistry::Register<ToastManager>("ToastManager")
      .Ref("toastLayoutGroup", &ToastManager::toastLayoutGroup)
      .Ref("tipsGo", &ToastManager::tipsGo);

  // Comes last, once the BaseView entry that the screens name as their base is in place.
  RegisterScreens();
}

// Each screen names BaseView as its base instead of repeating the shared fields, and a new screen
// needs the same line. Keys and members are paired by hand: the compiler catches a member that
// does not exist, but not two handlers of the same signature swapped.
void RegisterScreens() {
  ComponentRegistry::Register<LoadingView>("LoadingView")
      .Base<BaseView>()
      .Ref("PGBar", &LoadingView::PGBar)
      .Ref("beginGame", &LoadingView::beginGame)
      .Ref("logo", &LoadingView::logo)
      .Field("_step", &LoadingView::_step)
      .Handler("ShowAgreement", &LoadingView::ShowAgreement)
      .Handler("ShowPrivacy", &LoadingView::ShowPrivacy);
  ComponentRegistry::Register<MainView>("MainView")
      .Base<BaseView>()
      .Ref("MapNode", &MainView::MapNode)
      .Ref("MapDrag", &MainView::MapDrag)
      .Ref("textCoin", &MainView::textCoin)
      .Ref("textPower", &MainView::textPower)
      .Ref("pathLine", &MainView::pathLine)
      .Ref("textLevel", &MainView::textLevel)
      .Handler("OnBlockBtnClick", &MainView::OnBlockBtnClick)
      .Handler("OnOpenGame01", &MainView::OnOpenGame01)
      .Handler("OnOpenGame02", &MainView::OnOpenGame02)
      .Handler("OnOpenGame03", &MainView::OnOpenGame03)
      .Handler("OnOpenGame04", &MainView::OnOpenGame04)
      .Handler("OnOpenGame05", &MainView::OnOpenGame05)
      .Handler("OnOpenGame06", &MainView::OnOpenGame06)
      .Handler("OpenFruitsGame", &MainView::OpenFruitsGame)
      .Handler("OpenSetting", &MainView::OpenSetting)
      .Handler("OnRoleBtnClick", &MainView::OnRoleBtnClick);
  ComponentRegistry::Register<SettingInfoView>("SettingInfoView")
      .Base<BaseView>()
      .Ref("ExpressADToggle", &SettingInfoView::ExpressADToggle)
      .Ref("SoundToggle", &SettingInfoView::SoundToggle)
      .Ref("MusicToggle", &SettingInfoView::MusicToggle)
      .Handler("ChangeExpressAD", &SettingInfoView::ChangeExpressAD)
      .Handler("ChangeSound", &SettingInfoView::ChangeSound)
      .Handler("ChangeMusic", &SettingInfoView::ChangeMusic)
      .Handler("JumpToPhoneSetting", &SettingInfoView::JumpToPhoneSetting);
  ComponentRegistry::Register<RoleMapView>("RoleMapView")
      .Base<BaseView>()
      .Handler("OnCloseClick", &RoleMapView::OnCloseClick);
  ComponentRegistry::Register<StartTipsView>("StartTipsView")
      .Base<BaseView>()
      .Ref("content", &StartTipsView::content)
      .Ref("textTips", &StartTipsView::textTips)
      .Ref("textDesc", &StartTipsView::textDesc);
  ComponentRegistry::Register<EndTipsView>("EndTipsView")
      .Base<BaseView>()
      .Ref("successContent", &EndTipsView::successContent)
      .Ref("failContent", &EndTipsView::failContent)
      .Ref("textTipsSuccess", &EndTipsView::textTipsSuccess)
      .Ref("textTipsFail", &EndTipsView::textTipsFail);
  ComponentRegistry::Register<GameSuccessView>("GameSuccessView")
      .Base<BaseView>()
      .Ref("succSpine", &GameSuccessView::succSpine)
      .Handler("OnBtnNextClick", &GameSuccessView::OnBtnNextClick)
      .Handler("OnBtnBackClick", &GameSuccessView::OnBtnBackClick);
  ComponentRegistry::Register<QuitConfirmView>("QuitConfirmView")
      .Base<BaseView>()
      .Handler("OnQuitClick", &QuitConfirmView::OnQuitClick);
  // HintButton opens ViewType::HintView with its hint as the single data item.
  ComponentRegistry::Register<HintView>("HintView").Base<BaseView>().Ref("textHint", &HintView::textHint);
  ComponentRegistry::Register<GameFailView>("GameFailView")
      .Base<BaseView>()
      .Ref("failSpine", &GameFailView::failSpine)
      .Handler("OnBtnRetryClick", &GameFailView::OnBtnRetryClick)
      .Handler("OnCloseClick", &GameFailView::OnCloseClick);
}

}  // namespace vz
