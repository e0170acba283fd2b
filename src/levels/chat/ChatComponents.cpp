/*
 * Makes the chat screen and its bubbles available to node templates by name. The bubble types
 * share one helper, so the layout fields are listed once, on ChatBubble, and the boss and vazurur
 * bubbles refer to it as their base.
 */
#include "levels/chat/ChatComponents.h"

#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/ScrollRect.h"
#include "levels/chat/BossEmoCtr.h"
#include "levels/chat/BossTalkCtr.h"
#include "levels/chat/ChatView.h"
#include "levels/chat/VazururEmoCtr.h"
#include "levels/chat/VazururTalkCtr.h"

namespace vz {
namespace {
template <class T>
void RegisterBubble(const char* name) {
  auto e = ComponentRegistry::Register<T>(name);
  // A type cannot be its own base, so ChatBubble takes the other branch and lists the fields. The
  // choice is made at compile time for each T; "template" is needed because the type of e depends
  // on T.
  if constexpr (!std::is_same_v<T, ChatBubble>)
    e.template Base<ChatBubble>();
  else
    e.Ref("textTalk", &ChatBubble::textTalk)
        .Ref("bubble", &ChatBubble::bubble)
        .Field("maxTextWidth", &ChatBubble::maxTextWidth)
        .Field("padTail", &ChatBubble::padTail)
        .Field("padSide", &ChatBubble::padSide)
        .Field("padTop", &ChatBubble::padTop)
        .Field("padBottom", &ChatBubble::padBottom)
        .Field("minBubbleHeight", &ChatBubble::minBubbleHeight)
        .Field("bubbleTop", &ChatBubble::bubbleTop)
        .Field("minRowHeight", &ChatBubble::minRowHeight)
        .Field("rowBottom", &ChatBubble::rowBottom);
}
}  // namespace

void RegisterChatComponents() {
  ComponentRegistry::Register<ChatView>("ChatView")
      .Base<BaseView>()
      .Ref("scrollContent", &ChatView::scrollContent)
      .RefList("allObjList", &ChatView::allObjList)
      .Ref("chooseObj", &ChatView::chooseObj)
      .Ref("emoObj", &ChatView::emoObj)
      .Ref("wordBg", &ChatView::wordBg)
      .Ref("textA", &ChatView::textA)
      .Ref("textB", &ChatView::textB)
      .Field("interval", &ChatView::interval);
  // ChatBubble goes first, so the base that the next two name is already registered.
  RegisterBubble<ChatBubble>("ChatBubble");
  RegisterBubble<BossTalkCtr>("BossTalkCtr");
  RegisterBubble<VazururTalkCtr>("VazururTalkCtr");
  // These two are registered by name alone, with no fields and no ChatBubble base.
  ComponentRegistry::Register<BossEmoCtr>("BossEmoCtr");
  ComponentRegistry::Register<VazururEmoCtr>("VazururEmoCtr");
}

}  // namespace vz
