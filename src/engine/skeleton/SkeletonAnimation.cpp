/*
 * Turns key lists into poses at a given time. Apply runs through the bone, colour and attachment
 * timelines and writes into the caller's pose vectors, with Sample finding the two keys around the
 * time and SkeletonCurveValue shaping the way between them. CollectEvents works apart from that,
 * on a stretch of time instead of a moment. Both depend on keys and events being sorted by time,
 * and neither keeps any state between calls.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace vz {
namespace {

// Interpolated values of a key list at `time`: before the first key its value, after the
// last the last one's. Channels beyond `channels` are left alone.
void Sample(const std::vector<SkeletonKey>& keys, float time, int channels, float* out) {
  if (keys.empty()) return;
  // Finds the first key later than `time`, so a key exactly at `time` counts as reached, and of
  // several keys at one time the last one wins.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SkeletonKey& k) { return t < k.time; });
  if (next == keys.begin()) {
    std::copy(keys.front().v, keys.front().v + channels, out);
    return;
  }
  const SkeletonKey& a = *(next - 1);
  if (next == keys.end() || a.curve == SkeletonCurve::Stepped) {
    std::copy(a.v, a.v + channels, out);
    return;
  }
  const SkeletonKey& b = *next;
  float span = b.time - a.time;
  float p = span > 0 ? SkeletonCurveValue(a.curve, (time - a.time) / span) : 1;
  // Keys of 10 at 1 s and 30 at 3 s, linear, sampled at 1.5 s: p = 0.5 / 2 = 0.25, so the value is
  // 15.
  for (int i = 0; i < channels; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * p;
}

}  // namespace

float SkeletonCurveValue(SkeletonCurve curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case SkeletonCurve::Linear:
      return t;
    case SkeletonCurve::Stepped:
      return 0;
    case SkeletonCurve::InQuad:
      return EaseValue(Ease::InQuad, t);
    case SkeletonCurve::OutQuad:
      return EaseValue(Ease::OutQuad, t);
    case SkeletonCurve::InOutQuad:
      return EaseValue(Ease::InOutQuad, t);
    case SkeletonCurve::InSine:
      return EaseValue(Ease::InSine, t);
    case SkeletonCurve::OutSine:
      return EaseValue(Ease::OutSine, t);
    case SkeletonCurve::InOutSine:
      return EaseValue(Ease::InOutSine, t);
    case SkeletonCurve::OutBack:
      return EaseValue(Ease::OutBack, t);
    case SkeletonCurve::OutBounce:
      return EaseValue(Ease::OutBounce, t);
  }
  return t;
}

void SkeletonAnimation::Apply(float time, const std::vector<SkeletonBonePose>& setupBones,
                              std::vector<SkeletonBonePose>& bones, std::vector<SkeletonSlotPose>& slots) const {
  for (const SkeletonBoneTimeline& tl : boneTimelines) {
    const SkeletonBonePose& setup = setupBones[tl.bone];
    SkeletonBonePose& b = bones[tl.bone];
    float v[2] = {0, 0};
    switch (tl.kind) {
      case SkeletonBoneTimeline::Kind::Rotate:
        Sample(tl.keys, time, 1, v);
        // Built from the setup value and not from what b holds, so a second animation applied to
        // the same bone replaces the first one's rotation instead of adding to it.
        b.rotation = setup.rotation + v[0];
        break;
      case SkeletonBoneTimeline::Kind::Translate:
        Sample(tl.keys, time, 2, v);
        b.x = setup.x + v[0];
        b.y = setup.y + v[1];
        break;
      case SkeletonBoneTimeline::Kind::Scale:
        // Scale multiplies, so its neutral value is 1; with an empty key list Sample leaves v
        // alone, and zeros would collapse the bone.
        v[0] = v[1] = 1;
        Sample(tl.keys, time, 2, v);
        b.scaleX = setup.scaleX * v[0];
        b.scaleY = setup.scaleY * v[1];
        break;
    }
  }
  for (const SkeletonColorTimeline& tl : colorTimelines) {
    float c[4] = {1, 1, 1, 1};
    Sample(tl.keys, time, 4, c);
    // Unlike the bone values, the colour replaces the slot's colour outright; the setup colour
    // plays no part.
    slots[tl.slot].color = Color(c[0], c[1], c[2], c[3]);
  }
  for (const SkeletonAttachmentTimeline& tl : attachmentTimelines) {
    if (tl.keys.empty()) continue;
    auto next = std::upper_bound(tl.keys.begin(), tl.keys.end(), time,
                                 [](float t, const SkeletonAttachmentTimeline::Key& k) { return t < k.time; });
    // Before its first key a slot keeps what it comes in with.
    if (next == tl.keys.begin()) continue;
    slots[tl.slot].attachment = (next - 1)->attachment;
  }
}

void SkeletonAnimation::CollectEvents(float from, float to, bool includeFrom,
                                      std::vector<const SkeletonEvent*>& out) const {
  for (const SkeletonEvent& e : events) {
    if (e.time > to) break;
    // The start is left out so that adjoining stretches share no event: with (0, 0.5] and then
    // (0.5, 1], an event at 0.5 is reported once. The pointers lead into `events` and hold only
    // while that list is unchanged.
    if (e.time > from || (includeFrom && e.time == from)) out.push_back(&e);
  }
}

}  // namespace vz
