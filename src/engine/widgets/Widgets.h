#pragma once
// The engine's UI components as node templates name them: pictures, labels, canvases,
// the controls (Button, Toggle, Slider, Scrollbar, ScrollRect) and the layout helpers.
// Field names follow the components' own members; enumerations are given by name
// ("Filled") or by number; references are paths inside the template.

namespace vz {

/// Registers every engine UI component with ComponentRegistry; later calls do nothing.
void RegisterEngineWidgets();

}  // namespace vz
