#pragma once
// Skeleton: one posed instance of skeleton data. Bones hold their local placement
// (SkeletonBonePose) and, after UpdateWorldTransform, their transform in skeleton space
// (the space of the graphic's node: canvas units, y up, origin at the node's pivot).

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace vz {

/// A 2D affine transform: x' = a x + b y + tx, y' = c x + d y + ty.
struct SkeletonAffine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translate, then rotate (degrees counter-clockwise), then scale.
  static SkeletonAffine FromPose(float x, float y, float rotation, float scaleX, float scaleY);
  SkeletonAffine operator*(const SkeletonAffine& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  /// Length of the transformed unit axes: how much the transform enlarges along x and y.
  Vec2 AxisScales() const;
  /// Rotation of the transformed x axis, degrees counter-clockwise.
  float Rotation() const;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  /// Local placement of every bone, indexed like the data's bones.
  std::vector<SkeletonBonePose>& BonePoses() { return bones_; }
  const std::vector<SkeletonBonePose>& BonePoses() const { return bones_; }
  const std::vector<SkeletonBonePose>& SetupBonePoses() const { return setupBones_; }
  /// What every slot shows, indexed like the data's slots (the draw order).
  std::vector<SkeletonSlotPose>& SlotPoses() { return slots_; }
  const std::vector<SkeletonSlotPose>& SlotPoses() const { return slots_; }
  const std::vector<SkeletonSlotPose>& SetupSlotPoses() const { return setupSlots_; }

  void SetToSetupPose();
  /// Shows attachment `attachment` in slot `slot` (empty name: nothing); false when either is unknown.
  bool SetAttachment(const std::string& slot, const std::string& attachment);

  /// Recomputes every bone's skeleton-space transform from the local placements.
  void UpdateWorldTransform();
  const SkeletonAffine& BoneWorld(int bone) const { return world_[bone]; }
  /// Skeleton-space transform of a bone by name; identity for an unknown name.
  SkeletonAffine BoneWorld(const std::string& bone) const;
  /// Skeleton-space transform of the picture shown in `slot`, mapping picture pixels (from the
  /// top-left, y down) onto the skeleton; `pictureSize` is the picture's own size. False when
  /// the slot shows nothing.
  bool AttachmentWorld(int slot, Vec2 pictureSize, SkeletonAffine& out) const;
  /// The drawn size of the slot's attachment: its set size or the picture's own.
  static Vec2 DrawnSize(const SkeletonAttachmentData& a, Vec2 pictureSize);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<SkeletonBonePose> setupBones_, bones_;
  std::vector<SkeletonSlotPose> setupSlots_, slots_;
  std::vector<SkeletonAffine> world_;
  // Each bone's local transform and the placement it was made from: most bones hold still
  // from one frame to the next, and making one takes a sine and a cosine.
  struct LocalMade {
    SkeletonBonePose pose;
    SkeletonAffine local;
    bool made = false;
  };
  std::vector<LocalMade> locals_;
};

}  // namespace vz
