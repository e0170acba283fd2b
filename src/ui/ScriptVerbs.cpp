/*
 * Registers a script check that turns a view name into a ViewType and asks the view manager
 * whether it is open; an empty result means success.
 */
#include "ui/ScriptVerbs.h"

#include "engine/app/Driver.h"
#include "ui/ViewManager.h"

namespace vz {

void RegisterUiScriptVerbs() {
  Driver::RegisterVerb("expect-view", [](Driver&, const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "usage: expect-view TYPE";
    auto type = EnumHelper::ToEnum<ViewType>(args[0]);
    if (!type) return "no view type named " + args[0];
    if (!ViewManager::IsViewOpened(*type)) return "expected view " + args[0] + " to be open, and it is not";
    return {};
  });
}

}  // namespace vz
