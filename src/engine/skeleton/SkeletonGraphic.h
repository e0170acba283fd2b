#pragma once
// SkeletonGraphic: a skeleton drawn on the canvas, with the animation state that moves it.
// The skeleton's origin is the node's pivot; skeleton units are canvas units, y up.
//
// Every shown graphic is advanced once per frame in the animation phase (UpdateAll), and
// the state's completion and event listeners are called from there. Each slot is drawn by
// a child node of a "[Skeleton]" node that the graphic keeps as its first child, so the
// slots draw in slot order and anything else under the node draws over the skeleton.
// Slots draw their picture at the scale they appear at, so SVG parts stay crisp when a
// bone enlarges them.
//
// Template fields: "skeletonData" (address of a .skel.json, loaded when the template is),
// "startingAnimation", "startingLoop", "timeScale", "color", "raycastTarget" (default off).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"

namespace vz {

class Texture;
class SkeletonSlotGraphic;

class SkeletonGraphic : public Graphic {
  VZ_COMPONENT(SkeletonGraphic)
 public:
  SkeletonGraphic();
  /// A copy takes the settings and the data; it builds its own skeleton and state.
  SkeletonGraphic(const SkeletonGraphic& other);
  ~SkeletonGraphic() override;

  /// Played looping or once on track 0 whenever the skeleton is (re)built; empty for none.
  std::string startingAnimation;
  bool startingLoop = false;
  /// Multiplies the time the animation state advances by.
  float timeScale = 1;

  const std::string& SkeletonDataAddress() const { return address_; }
  /// Loads the skeleton data at an address at once (through the cache); a built skeleton
  /// keeps its old data until the next Initialize(true).
  void SetSkeletonDataAddress(const std::string& address);
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return data_; }

  /// Builds the skeleton and a fresh animation state from the data, as on first creation.
  /// Without `overwrite` a built skeleton is kept. With it, whatever was playing stops and
  /// the old state's listeners are dropped, also while it is notifying them.
  void Initialize(bool overwrite);
  bool IsValid() const { return skeleton_ != nullptr; }
  /// The skeleton, or null without data.
  Skeleton* GetSkeleton() const { return skeleton_.get(); }
  /// The animation state, or null without data.
  SkeletonAnimationState* AnimationState() const { return state_.get(); }

  /// Advances the animation state by `deltaSeconds` (scaled by timeScale), notifies its
  /// listeners and poses the skeleton.
  void Advance(float deltaSeconds);
  /// Poses the skeleton from the state as it stands, without advancing.
  void ApplyPose();
  /// Counts pose changes, so the slots know when to rebuild their meshes.
  uint64_t PoseVersion() const { return poseVersion_; }

  /// Advances every shown graphic, in the order they were shown.
  static void UpdateAll(float deltaSeconds);
  /// Makes the component known to templates.
  static void Register();
  /// Forgets the shown graphics and the cached skeleton data. Test harness only.
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPopulateMesh(VertexHelper&) override {}

 private:
  friend class SkeletonSlotGraphic;
  Node* SlotRoot(bool create);
  void BuildSlotNodes();
  void UpdateSlotScales();
  std::shared_ptr<Texture> SlotTexture(int slot) const;
  Texture* SlotPicture(int slot) const;  // the same without a reference taken
  /// The slot's attachment when it is a shape, else null.
  const SkeletonAttachmentData* SlotShape(int slot) const;
  bool BuildSlotMesh(int slot, float nodeScale, Color tint, VertexHelper& vh) const;
  void Unregister();

  std::string address_;
  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::shared_ptr<SkeletonAnimationState> state_;
  std::vector<std::vector<std::shared_ptr<Texture>>> pictures_;  // [slot][attachment]
  std::shared_ptr<const SkeletonData> picturesFor_;              // the data pictures_ were loaded for
  uint64_t poseVersion_ = 0;
  // UpdateSlotScales' lists, kept between frames so that posing allocates nothing.
  std::vector<std::pair<const Texture*, float>> largestScale_;  // per picture, its drawing scale
  std::vector<int> slotScale_;                                  // per slot, its entry there or -1
};

}  // namespace vz
