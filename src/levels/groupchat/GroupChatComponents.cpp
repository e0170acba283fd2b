/*
 * Registers the group chat screen under a text name, with ChatView as its base and its click
 * methods as named handlers; templates refer to these strings, so a renamed one must change there
 * too.
 */
#include "levels/groupchat/GroupChatComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "levels/groupchat/Level04View.h"

namespace vz {

void RegisterGroupChatComponents() {
  ComponentRegistry::Register<Level04View>("Level04View")
      .Base<ChatView>()
      .Handler("OnChooseAClick", &Level04View::OnChooseAClick)
      .Handler("OnChooseBClick", &Level04View::OnChooseBClick)
      .Handler("OnWabiziClick", &Level04View::OnWabiziClick)
      .Handler("OnTiaoxinClick", &Level04View::OnTiaoxinClick)
      .Handler("OnNuliClick", &Level04View::OnNuliClick)
      .Handler("OnJiayouClick", &Level04View::OnJiayouClick)
      .Handler("OnCloseClick", &Level04View::OnCloseClick);
}

}  // namespace vz
