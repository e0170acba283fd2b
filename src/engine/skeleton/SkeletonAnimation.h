#pragma once
// SkeletonAnimation: one named animation of a skeleton: key frames for bones (rotate,
// translate, scale), for slots (attachment, colour) and named events carrying a string.
// Read-only once built; the skeleton data owns it. The file format is described in
// SkeletonData.h.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/Color.h"

namespace vz {

/// A bone's local placement: canvas units, y up, degrees counter-clockwise.
struct SkeletonBonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// What a slot shows: an index into the slot's attachments (-1: nothing) and its colour.
struct SkeletonSlotPose {
  int attachment = -1;
  Color color = Color::White();
};

/// How a key moves on to the next one.
enum class SkeletonCurve : uint8_t {
  Linear,
  Stepped,  ///< holds its value until the next key
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
  OutBounce,
};

/// A key frame: rotate uses v[0] (degrees), translate and scale v[0..1] (x, y), colour v[0..3].
struct SkeletonKey {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
  SkeletonCurve curve = SkeletonCurve::Linear;
};

struct SkeletonBoneTimeline {
  enum class Kind : uint8_t { Rotate, Translate, Scale };
  int bone = 0;
  Kind kind = Kind::Rotate;
  std::vector<SkeletonKey> keys;  ///< sorted by time
};

struct SkeletonColorTimeline {
  int slot = 0;
  std::vector<SkeletonKey> keys;
};

struct SkeletonAttachmentTimeline {
  struct Key {
    float time = 0;
    int attachment = -1;  ///< index into the slot's attachments, -1 hides the slot
  };
  int slot = 0;
  std::vector<Key> keys;
};

/// An event key: fires when the animation time passes `time`.
struct SkeletonEvent {
  float time = 0;
  std::string name;
  std::string stringValue;
};

class SkeletonAnimation {
 public:
  std::string name;
  /// Seconds; a loop wraps here.
  float duration = 0;
  std::vector<SkeletonBoneTimeline> boneTimelines;
  std::vector<SkeletonColorTimeline> colorTimelines;
  std::vector<SkeletonAttachmentTimeline> attachmentTimelines;
  std::vector<SkeletonEvent> events;  ///< sorted by time

  /// Poses the bones and slots this animation keys at `time` seconds, relative to their setup
  /// values: rotation and translation are added to the setup pose, scale multiplies it.
  /// Bones and slots without keys keep the values they come in with.
  void Apply(float time, const std::vector<SkeletonBonePose>& setupBones, std::vector<SkeletonBonePose>& bones,
             std::vector<SkeletonSlotPose>& slots) const;

  /// Appends the events with `from` < time <= `to` (`from` <= time when `includeFrom`), in order.
  void CollectEvents(float from, float to, bool includeFrom, std::vector<const SkeletonEvent*>& out) const;

  bool IsEmpty() const {
    return boneTimelines.empty() && colorTimelines.empty() && attachmentTimelines.empty() && events.empty();
  }
};

/// Progress 0..1 along a key's way to the next for normalised time `t`.
float SkeletonCurveValue(SkeletonCurve curve, float t);

}  // namespace vz
