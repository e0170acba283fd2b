/*
 * Gives the rest of the UI its shared vocabulary: ids for views and layers, an untyped argument
 * list for opening a view, and tables pairing enumerators with text. The enums and their tables
 * are separate lists, so a new enumerator needs its own table entry as well.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumHelper.h"

namespace vz {

/// The screens of the game; each lives in Views/<name>/Prefabs/<name>.prefab.json.
enum class ViewType : int32_t {
  // Values are written out, so moving a line changes no id. They do not follow level numbers:
  // Level04View is 10 while Level03View is 12.
  MainView = 0,
  Level01 = 1,
  RoleMapView = 2,
  Level02View = 3,
  GameSuccessView = 4,
  GameFailView = 5,
  SettingInfoView = 6,
  StartTipsView = 7,
  EndTipsView = 8,
  FruitsGameView = 9,
  Level04View = 10,
  LoadingView = 11,
  Level03View = 12,
  Level05View = 13,
  FindHoleView = 14,
  QuitConfirmView = 15,
  /// A level's hint, over the level.
  HintView = 16,
};

/// The seven layers of the main canvas, bottom to top.
enum class ViewLayer : int32_t {
  Content = 0,
  NavigtionBar = 1,
  Window = 2,
  Tips = 3,
  Guide = 4,
  Alert = 5,
  Loading = 6
};

/// What a view gets when opened: any values, possibly none.
using ViewData = std::vector<std::any>;

// Pairs each of the 17 view types with its own spelling, listed in numeric order from 0 to 16.
template <>
struct EnumNames<ViewType> {
  static constexpr const char* typeName = "ViewType";
  static constexpr std::pair<std::string_view, ViewType> entries[] = {
      {"MainView", ViewType::MainView},
      {"Level01", ViewType::Level01},
      {"RoleMapView", ViewType::RoleMapView},
      {"Level02View", ViewType::Level02View},
      {"GameSuccessView", ViewType::GameSuccessView},
      {"GameFailView", ViewType::GameFailView},
      {"SettingInfoView", ViewType::SettingInfoView},
      {"StartTipsView", ViewType::StartTipsView},
      {"EndTipsView", ViewType::EndTipsView},
      {"FruitsGameView", ViewType::FruitsGameView},
      {"Level04View", ViewType::Level04View},
      {"LoadingView", ViewType::LoadingView},
      {"Level03View", ViewType::Level03View},
      {"Level05View", ViewType::Level05View},
      {"FindHoleView", ViewType::FindHoleView},
      {"QuitConfirmView", ViewType::QuitConfirmView},
      {"HintView", ViewType::HintView},
  };
};

// The strings match the enumerators letter for letter, so renaming a layer means changing its
// string and whatever text refers to it.
template <>
struct EnumNames<ViewLayer> {
  static constexpr const char* typeName = "ViewLayer";
  static constexpr std::pair<std::string_view, ViewLayer> entries[] = {
      {"Content", ViewLayer::Content}, {"NavigtionBar", ViewLayer::NavigtionBar},
      {"Window", ViewLayer::Window},   {"Tips", ViewLayer::Tips},
      {"Guide", ViewLayer::Guide},     {"Alert", ViewLayer::Alert},
      {"Loading", ViewLayer::Loading},
  };
};

}  // namespace vz
