/*
 * Poses a tree of bones and answers where its bones and pictures stand. The constructor copies the
 * setup placements out of the shared data; callers then change the local poses, and
 * UpdateWorldTransform multiplies them down the parent chain into world_. BoneWorld and
 * AttachmentWorld only read world_, so a changed pose shows there after the next
 * UpdateWorldTransform and not before.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <cstring>

namespace vz {

SkeletonAffine SkeletonAffine::FromPose(float x, float y, float rotation, float scaleX, float scaleY) {
  // With rotation 90 and scaleX 2, cs is 0 and sn is 1, so a = 0 and c = 2: the unit x axis lands
  // on (0, 2).
  float r = rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
}

SkeletonAffine SkeletonAffine::operator*(const SkeletonAffine& o) const {
  // The right operand acts first: in parent * local a point goes through local, then through
  // parent. Swapping the two gives a different transform.
  return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
          c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Vec2 SkeletonAffine::AxisScales() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }

float SkeletonAffine::Rotation() const { return std::atan2(c, a) * kRad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  for (const SkeletonBoneData& b : data_->bones) setupBones_.push_back(b.setup);
  for (const SkeletonSlotData& s : data_->slots) setupSlots_.push_back({s.setupAttachment, s.color});
  world_.resize(setupBones_.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  bones_ = setupBones_;
  slots_ = setupSlots_;
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
  int s = data_->FindSlot(slot);
  if (s < 0) return false;
  if (attachment.empty()) {
    slots_[s].attachment = -1;
    return true;
  }
  int a = data_->slots[s].FindAttachment(attachment);
  if (a < 0) return false;
  slots_[s].attachment = a;
  return true;
}

void Skeleton::UpdateWorldTransform() {
  locals_.resize(bones_.size());
  // Parents come before their children in the data, so one pass suffices.
  for (size_t i = 0; i < bones_.size(); ++i) {
    const SkeletonBonePose& p = bones_[i];
    LocalMade& made = locals_[i];
    // Compared as bits: the same bits make the same transform, a zero's sign included.
    if (!made.made || std::memcmp(&made.pose, &p, sizeof p) != 0) {
      made.local = SkeletonAffine::FromPose(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
      made.pose = p;
      made.made = true;
    }
    int parent = data_->bones[i].parent;
    // The parent's entry was already rewritten in this pass, so the product uses this frame's
    // parent.
    world_[i] = parent < 0 ? made.local : world_[parent] * made.local;
  }
}

SkeletonAffine Skeleton::BoneWorld(const std::string& bone) const {
  int b = data_->FindBone(bone);
  return b < 0 ? SkeletonAffine{} : world_[b];
}

Vec2 Skeleton::DrawnSize(const SkeletonAttachmentData& a, Vec2 pictureSize) { return a.size ? *a.size : pictureSize; }

bool Skeleton::AttachmentWorld(int slot, Vec2 pictureSize, SkeletonAffine& out) const {
  const SkeletonSlotPose& pose = slots_[slot];
  const SkeletonSlotData& sd = data_->slots[slot];
  // Slot poses can be written from outside through SlotPoses, so the index is checked at both
  // ends; on false `out` is left untouched.
  if (pose.attachment < 0 || pose.attachment >= static_cast<int>(sd.attachments.size())) return false;
  const SkeletonAttachmentData& a = sd.attachments[pose.attachment];
  Vec2 size = DrawnSize(a, pictureSize);
  Vec2 pivot = a.pivot ? *a.pivot : size * 0.5f;
  // Picture pixels -> drawn units with the pivot at the origin and y up, then onto the bone.
  float kx = pictureSize.x > 0 ? size.x / pictureSize.x : 1;
  float ky = pictureSize.y > 0 ? size.y / pictureSize.y : 1;
  // A 100x50 picture drawn at 200x100 without a set pivot gives kx = ky = 2 and pivot (100, 50):
  // pixel (0, 0) goes to (-100, 50) and pixel (100, 50) to (100, -50).
  SkeletonAffine toPivot{kx, 0, 0, -ky, -pivot.x, pivot.y};
  SkeletonAffine onBone = SkeletonAffine::FromPose(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
  out = world_[sd.bone] * onBone * toPivot;
  return true;
}

}  // namespace vz
