#pragma once

#include <optional>

#include "ui/ViewType.h"

namespace vz {

/// The level screen for a saved level index: 1 fruit game intro, 2 peeping, 3 overtime,
/// 4 carriage, 5 clues; any other index has none.
inline std::optional<ViewType> LevelViewForIndex(int index) {
  switch (index) {
    case 1:
      return ViewType::Level03View;
    case 2:
      return ViewType::Level02View;
    case 3:
      return ViewType::Level05View;
    case 4:
      return ViewType::Level01;
    case 5:
      return ViewType::FindHoleView;
    default:
      return std::nullopt;
  }
}

/// The map place of a level screen, as the map's pins are named ("Pin_fruits"); empty for
/// other screens. The fruit game's intro and its play field are one level.
inline const char* MapPlaceOfView(ViewType t) {
  switch (t) {
    case ViewType::Level03View:
    case ViewType::FruitsGameView:
      return "fruits";
    case ViewType::Level02View:
      return "peeping";
    case ViewType::Level05View:
      return "overtime";
    case ViewType::Level01:
      return "carriage";
    case ViewType::Level04View:
      return "groupchat";
    case ViewType::FindHoleView:
      return "clues";
    default:
      return "";
  }
}

/// Whether the screen is one of the six levels.
inline bool IsLevelView(ViewType t) {
  switch (t) {
    case ViewType::Level01:
    case ViewType::Level02View:
    case ViewType::Level03View:
    case ViewType::Level04View:
    case ViewType::Level05View:
    case ViewType::FindHoleView:
      return true;
    default:
      return false;
  }
}

}  // namespace vz
