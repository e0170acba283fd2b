/*
 * Emits, moves and draws the particles of a node as quads. UpdateAll steps the systems that
 * OnEnable and OnDisable keep in a shared list. In each step Simulate works out how many particles
 * are due, creates them through Emit and Spawn, moves and expires them, and reports the end
 * through Stopped. OnPopulateMesh later turns the survivors into vertices without changing their
 * motion.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Object.h"
#include "engine/foundation/Random.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
std::vector<ParticleSystem*>& Shown() {
  static std::vector<ParticleSystem*> shown;
  return shown;
}

float Spread(float centre, float spread) {
  // spread is the half-width: 10 with a spread of 2 gives 8 to 12. A zero spread draws no random
  // number, so turning one on shifts every later draw of a seeded run.
  return spread == 0 ? centre : Random::Range(centre - spread, centre + spread);
}
}  // namespace

void ParticleSystem::Start() {
  if (def.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Graphic::OnEnable();
  auto& shown = Shown();
  // A system listed twice would be stepped twice per update.
  if (std::find(shown.begin(), shown.end(), this) == shown.end()) shown.push_back(this);
}

void ParticleSystem::OnDisable() { std::erase(Shown(), this); }

void ParticleSystem::Play() {
  playing_ = true;
  // Lets the end of this new run be reported again. Particles still alive from before are kept.
  stopReported_ = false;
  cycleTime_ = 0;
  emitDebt_ = 0;
  Emit(def.burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  // Without clear, living particles fly on until their lifetime ends.
  if (clear) particles_.clear();
  SetVerticesDirty();
}

void ParticleSystem::Emit(int count) {
  // Particles beyond the limit are dropped, not postponed: with 98 of 100 alive, a burst of 40
  // adds 2. The zero covers a limit lowered below the present count.
  int room = std::max(0, def.maxParticles - ParticleCount());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Particle p;
  // Halved because Spread takes a half-width: a box 200 wide gives -100 to 100 around the origin.
  p.origin = {Spread(0, def.emitBoxSize.x / 2), Spread(0, def.emitBoxSize.y / 2)};
  p.position = p.origin;
  float dir = Spread(def.directionDegrees, def.directionSpread / 2) * kDeg2Rad;
  float speed = Spread(def.startSpeed, def.speedSpread);
  p.velocity = Vec2{std::cos(dir), std::sin(dir)} * speed;
  // The lower bound keeps the division by lifetime in OnPopulateMesh defined.
  p.lifetime = std::max(0.01f, Spread(def.lifetimeSeconds, def.lifetimeSpread));
  p.size = std::max(0.0f, Spread(def.startSize, def.startSizeSpread));
  p.rotation = def.spinDegreesPerSecond != 0 ? Random::Range(0.0f, 360.0f) : 0;
  // A setting of 90 gives anything from -90 to 90, so particles turn both ways.
  p.spin = Spread(0, def.spinDegreesPerSecond);
  p.flutterPhase = def.flutter ? Random::Range(0.0f, 6.2831853f) : 0;
  p.color = def.colors.empty() ? Color::White()
                               : def.colors[static_cast<size_t>(Random::Range(0, static_cast<int>(def.colors.size())))];
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  if (playing_) {
    // Keeps a zero duration from reaching fmod as a zero divisor.
    float cycle = std::max(def.durationSeconds, 1e-3f);
    float before = cycleTime_;
    cycleTime_ += dt;
    // The rate runs within a cycle; a looping system starts the next cycle (and its
    // burst) where this one ends.
    float emitting = std::min(cycleTime_, cycle) - std::min(before, cycle);
    // With a cycle of 1 s, a step from 0.9 to 1.2 adds only 0.1 s of emission here; a looping
    // system adds the 0.2 s of the new cycle below.
    emitDebt_ += emitting * def.ratePerSecond;
    if (cycleTime_ >= cycle) {
      if (def.looping) {
        cycleTime_ = std::fmod(cycleTime_, cycle);
        emitDebt_ += cycleTime_ * def.ratePerSecond;
        Emit(def.burstCount);
      } else {
        playing_ = false;
      }
    }
    // A little slack so 60 steps of 1/60 s at 60 a second make 60, not 59.
    int whole = static_cast<int>(emitDebt_ + 1e-4f);
    // The fraction carries over: 90 a second at 1/60 s is 1.5 per step, giving 1 and then 2. The
    // slack can make whole exceed the debt slightly, hence the floor at zero.
    emitDebt_ = std::max(0.0f, emitDebt_ - static_cast<float>(whole));
    Emit(whole);
  }
  // A drag of 2 over 0.1 s keeps 0.8 of the velocity. The floor stops a long step from reversing
  // it.
  float keep = def.drag > 0 ? std::max(0.0f, 1.0f - def.drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the order affects the path. Particles emitted above
    // take part in this step too.
    p.velocity = (p.velocity + def.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    if (def.flutter) p.flutterPhase += dt * 7.0f;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // The drawn_ test forces one more rebuild after the last particle dies, which removes its quad
  // from the screen.
  if (!particles_.empty() || drawn_ > 0) SetVerticesDirty();
  if (!IsAlive() && !stopReported_) Stopped();
}

void ParticleSystem::Stopped() {
  // Set before the listeners run, so one that calls Play can clear it and have the next end
  // reported.
  stopReported_ = true;
  Node* n = GetNode();
  if (!n) return;
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Destroy:
      Node::Destroy(n);
      break;
    case ParticleStopAction::Callback: {
      // A listener may destroy the node: collect them first.
      std::vector<Ref<Component>> listeners;
      for (auto& c : n->Components())
        if (dynamic_cast<IParticleSystemStopListener*>(c.get())) listeners.emplace_back(c.get());
      for (auto& ref : listeners)
        if (Component* c = ref.Get(); c && !c->IsDestroyed())
          dynamic_cast<IParticleSystemStopListener*>(c)->OnParticleSystemStopped();
      break;
    }
  }
}

void ParticleSystem::OnPopulateMesh(VertexHelper& vh) {
  drawn_ = ParticleCount();
  // The whole mesh grown once and written in place (hundreds of quads a frame).
  std::vector<UIVertex>& verts = vh.MutableVertices();
  std::vector<int>& idx = vh.MutableIndices();
  const size_t firstVert = verts.size(), firstIndex = idx.size();
  verts.resize(firstVert + 4 * particles_.size());
  idx.resize(firstIndex + 6 * particles_.size());
  // Taken after both resizes, as growing a vector may move its storage.
  UIVertex* q = verts.data() + firstVert;
  int* i = idx.data() + firstIndex;
  // Vertices already in the helper come first, so the new indices must count from there.
  int start = static_cast<int>(firstVert);
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With an end factor of 0.5, a particle halfway through its life has 0.75 of its size.
    float side = p.size * (1 + (def.endSizeFactor - 1) * t);
    float hw = side / 2, hh = side * def.aspect / 2;
    // The cosine passes through zero and turns negative, so the quad narrows, flips over and opens
    // again.
    if (def.flutter) hh *= std::cos(p.flutterPhase);
    Color tint = Color::Lerp(Color::White(), def.endTint, t);
    Color c{p.color.r * tint.r * color_.r, p.color.g * tint.g * color_.g, p.color.b * tint.b * color_.b,
            p.color.a * tint.a * color_.a};
    Vec2 at = p.position;
    // Squaring t makes the pull start slowly: a quarter of the way at half life, and exactly on
    // the target at the end. Only the drawn position moves, not the simulated one.
    if (def.homeTo) at = at + (*def.homeTo - at) * (t * t);
    float a = p.rotation * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    // Corners bottom-left, top-left, top-right, bottom-right, as AddQuad takes them.
    q[0] = {{at.x + -hw * ca - -hh * sa, at.y + -hw * sa + -hh * ca, 0}, c, {0, 1}};
    q[1] = {{at.x + -hw * ca - hh * sa, at.y + -hw * sa + hh * ca, 0}, c, {0, 0}};
    q[2] = {{at.x + hw * ca - hh * sa, at.y + hw * sa + hh * ca, 0}, c, {1, 0}};
    q[3] = {{at.x + hw * ca - -hh * sa, at.y + hw * sa + -hh * ca, 0}, c, {1, 1}};
    VertexHelper::QuadIndices(i, start);
    q += 4, i += 6, start += 4;
  }
}

void ParticleSystem::UpdateAll(float dt) {
  // A stop may destroy nodes or show others: go over the systems shown when this began.
  std::vector<Ref<ParticleSystem>> pass(Shown().begin(), Shown().end());
  for (const Ref<ParticleSystem>& ref : pass) {
    ParticleSystem* s = ref.Get();
    // Stepping an earlier system may have destroyed or hidden this one. Systems shown during the
    // pass are not in the copy and wait for the next update.
    if (s && !s->IsDestroyed() && s->IsActiveAndEnabled() &&
        std::find(Shown().begin(), Shown().end(), s) != Shown().end())
      s->Simulate(dt);
  }
}

void ParticleSystem::ResetForTests() { Shown().clear(); }

}  // namespace vz
