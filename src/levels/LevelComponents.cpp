#include "levels/LevelComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/SpineHelper.h"
#include "ui/screens/ResultSceneHooks.h"

namespace vz {
namespace {

SkeletonGraphic* SceneGraphic(Node* scene) {
  return scene ? scene->GetComponentInChildren<SkeletonGraphic>(true) : nullptr;
}

// The result scenes play their one animation from the start each time the screen shows.
void PlayResultScene(Node* scene) {
  SkeletonGraphic* g = SceneGraphic(scene);
  if (!g) return;
  g->Initialize(true);
  if (SkeletonAnimationState* state = g->AnimationState()) state->SetAnimation(0, "animation", false);
  g->ApplyPose();  // the first frame drawn is the animation's, not the setup pose
}

void StopResultScene(Node* scene) {
  SkeletonGraphic* g = SceneGraphic(scene);
  if (g && g->AnimationState()) g->AnimationState()->ClearTracks();
}

}  // namespace

void RegisterLevelComponents() {
  SkeletonGraphic::Register();
  ComponentRegistry::Register<SpineHelper>("SpineHelper")
      .Ref("_skeleton", &SpineHelper::_skeleton)
      .Field("resetAnimationStart", &SpineHelper::resetAnimationStart);
  ResultSceneHooks::play = &PlayResultScene;
  ResultSceneHooks::stop = &StopResultScene;
}

}  // namespace vz
