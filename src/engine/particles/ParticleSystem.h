#pragma once
// ParticleSystem: a small emitter on a node, drawn on the canvas as one mesh of quads.
// It emits at a rate or in a burst at the start of each cycle, moves its particles under
// gravity in the node's local space (canvas units), grows or shrinks them and tints them
// over their life, and stops when a one-shot cycle is over and its last particle is gone.
// Every shown system is advanced once per frame in the animation phase (UpdateAll); its
// random draws come from the engine's Random, so a seeded run repeats exactly.

#include <memory>
#include <optional>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/Math.h"
#include "engine/render/Graphic.h"

namespace vz {

/// What a system does once it has stopped.
enum class ParticleStopAction { None, Destroy, Callback };

/// Implemented by components that want to hear that the system on their node stopped
/// (its stop action must be Callback).
class IParticleSystemStopListener {
 public:
  virtual ~IParticleSystemStopListener() = default;
  virtual void OnParticleSystemStopped() = 0;
};

/// An emitter's settings. Lengths are canvas units, times seconds, angles degrees
/// (0 = right, 90 = up).
struct ParticleEmitterDef {
  bool looping = true;
  float durationSeconds = 1;  ///< one emission cycle
  float ratePerSecond = 10;   ///< emitted evenly over a cycle
  int burstCount = 0;         ///< emitted at the start of each cycle
  float lifetimeSeconds = 1;
  float lifetimeSpread = 0;  ///< each particle lives lifetime +- spread
  float startSpeed = 200;    ///< units per second
  float speedSpread = 0;
  float directionDegrees = 90;
  float directionSpread = 360;  ///< full width of the cone of directions
  Vec2 emitBoxSize{0, 0};       ///< particles start anywhere in this box round the node
  Vec2 gravity{0, 0};           ///< units per second squared
  float drag = 0;               ///< share of velocity lost per second (0..1 and beyond)
  float startSize = 20;         ///< quad side at birth
  float startSizeSpread = 0;
  float endSizeFactor = 1;         ///< side at death, as a share of the side at birth
  float aspect = 1;                ///< height / width of a quad (paper strips are < 1)
  float spinDegreesPerSecond = 0;  ///< each particle spins at +- this
  bool flutter = false;            ///< quads turn about their long axis, like falling paper
  /// Each particle takes one of these colours (white when empty) ...
  std::vector<Color> colors;
  /// ... tinted from white at birth to this at death (alpha 0 fades out).
  Color endTint{1, 1, 1, 1};
  /// When set, particles are drawn in towards this point (local space) over their life.
  std::optional<Vec2> homeTo;
  int maxParticles = 1000;  ///< live particles never exceed this
  bool playOnAwake = true;  ///< plays on its first frame
};

class ParticleSystem : public Graphic {
  VZ_COMPONENT(ParticleSystem)
 public:
  ParticleSystem() { raycastTarget = false; }

  ParticleEmitterDef def;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::shared_ptr<Texture> texture;  ///< null draws plain quads

  /// Starts a new cycle (clearing nothing already alive).
  void Play();
  /// Stops emitting; the system stops once its particles are gone. With `clear` they go at once.
  void Stop(bool clear = false);
  bool IsPlaying() const { return playing_; }
  /// True while emitting or while particles are alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// Emits `count` particles now (as many as the cap allows).
  void Emit(int count);
  /// Advances by `deltaSeconds`: emission, motion, deaths, and the stop.
  void Simulate(float deltaSeconds);

  std::shared_ptr<Texture> MainTexture() const override { return texture; }

  struct Particle {
    Vec2 position, velocity, origin;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, spin = 0, flutterPhase = 0;
    Color color;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

  /// Advances every shown system (the frame's animation phase).
  static void UpdateAll(float deltaSeconds);
  static void ResetForTests();

 protected:
  /// Plays on the first frame, so code that adds the system can set it up first.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPopulateMesh(VertexHelper& vh) override;
  bool MeshStale() const override { return !particles_.empty() || drawn_ > 0; }

 private:
  void Spawn();
  void Stopped();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool stopReported_ = true;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  ///< particles owed to the rate, carried between frames
  int drawn_ = 0;       ///< particles in the last mesh
};

}  // namespace vz
