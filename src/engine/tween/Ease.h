#pragma once
// Easing curves: map the normalised time of a tween step (0..1) to its progress. Progress
// starts at 0 and ends at 1; back and elastic curves overshoot in between.

namespace vz {

enum class Ease {
  Default,  ///< the game's one curve for every tween that names none: out-quad
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The curve `Ease::Default` stands for.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time `t` (clamped to 0..1).
float EaseValue(Ease ease, float t);

/// Readable name of a curve ("OutQuad"), for messages.
const char* EaseName(Ease ease);

}  // namespace vz
