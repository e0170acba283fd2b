// Skeleton data, read as the skeleton runtime reads a ".skel.json" file. Data that reads
// is then posed: every animation set on a track, advanced past its end and applied, so a
// timeline pointing at a bone or slot that is not there shows up here and not in a level.

#include "FuzzSupport.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::fuzz::Quiet();
  std::string error;
  std::shared_ptr<const vz::SkeletonData> skeletonData =
      vz::SkeletonData::FromJson(std::string(vz::fuzz::Text(data, size)), "Spine/fuzz.skel.json", &error);
  if (!skeletonData) {
    if (error.empty()) vz::fuzz::Broken("skeleton data was refused without a reason");
    return 0;
  }
  vz::Skeleton skeleton(skeletonData);
  vz::SkeletonAnimationState state(skeletonData);
  for (const auto& [name, animation] : skeletonData->Animations()) {
    state.SetAnimation(0, name, true);
    state.AddAnimation(1, name, false, 0);
    for (float step : {0.0f, 0.1f, 0.5f, 2.0f}) {
      state.Update(step);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
  }
  state.SetEmptyAnimations(0.2f);
  state.Update(1.0f);
  state.Apply(skeleton);
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  for (size_t i = 0; i < skeletonData->slots.size(); ++i) {
    vz::SkeletonAffine world;
    (void)skeleton.AttachmentWorld(static_cast<int>(i), {64, 64}, world);
  }
  state.Dispose();
  return 0;
}
