/*
 * Leaves the role screen by opening the map view.
 */
#include "ui/screens/RoleMapView.h"

#include "ui/ViewManager.h"

namespace vz {

void RoleMapView::OnCloseClick() { ViewManager::OpenView(ViewType::MainView, {}); }

}  // namespace vz
