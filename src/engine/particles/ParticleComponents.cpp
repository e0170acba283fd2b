/*
 * Tells the component registry how to fill a ParticleSystem from JSON, one reader per field name.
 * Plain settings share the reader that DefField builds, while colours and the stop action need
 * their own, for a list and for a fixed set of names. A reader returns an error text, or an empty
 * one on success. The settings land in the system's def, except the stop action, which is kept on
 * the system itself.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace vz {
namespace {
using Registry = ComponentRegistry;
using json = nlohmann::json;

// Builds a reader for one field of the definition. The member pointer is captured by value, so the
// reader stays valid after this returns, and the field's type V decides how ReadValue reads the
// JSON: passing the gravity member gives a reader that writes s.def.gravity.
template <class V>
std::function<std::string(ParticleSystem&, const json&, PrefabContext&)> DefField(V ParticleEmitterDef::*member) {
  return [member](ParticleSystem& s, const json& j, PrefabContext&) { return Registry::ReadValue(j, s.def.*member); };
}
}  // namespace

void RegisterParticleComponents() {
  // The strings are what templates write: changing one breaks the templates that use it, while
  // renaming the member behind it does not.
  Registry::Register<ParticleSystem>("ParticleSystem")
      .Custom("looping", DefField(&ParticleEmitterDef::looping))
      .Custom("durationSeconds", DefField(&ParticleEmitterDef::durationSeconds))
      .Custom("ratePerSecond", DefField(&ParticleEmitterDef::ratePerSecond))
      .Custom("burstCount", DefField(&ParticleEmitterDef::burstCount))
      .Custom("lifetimeSeconds", DefField(&ParticleEmitterDef::lifetimeSeconds))
      .Custom("lifetimeSpread", DefField(&ParticleEmitterDef::lifetimeSpread))
      .Custom("startSpeed", DefField(&ParticleEmitterDef::startSpeed))
      .Custom("speedSpread", DefField(&ParticleEmitterDef::speedSpread))
      .Custom("directionDegrees", DefField(&ParticleEmitterDef::directionDegrees))
      .Custom("directionSpread", DefField(&ParticleEmitterDef::directionSpread))
      .Custom("emitBoxSize", DefField(&ParticleEmitterDef::emitBoxSize))
      .Custom("gravity", DefField(&ParticleEmitterDef::gravity))
      .Custom("drag", DefField(&ParticleEmitterDef::drag))
      .Custom("startSize", DefField(&ParticleEmitterDef::startSize))
      .Custom("startSizeSpread", DefField(&ParticleEmitterDef::startSizeSpread))
      .Custom("endSizeFactor", DefField(&ParticleEmitterDef::endSizeFactor))
      .Custom("aspect", DefField(&ParticleEmitterDef::aspect))
      .Custom("spinDegreesPerSecond", DefField(&ParticleEmitterDef::spinDegreesPerSecond))
      .Custom("flutter", DefField(&ParticleEmitterDef::flutter))
      .Custom("endTint", DefField(&ParticleEmitterDef::endTint))
      .Custom("maxParticles", DefField(&ParticleEmitterDef::maxParticles))
      .Custom("playOnAwake", DefField(&ParticleEmitterDef::playOnAwake))
      .Custom("colors",
              [](ParticleSystem& s, const json& j, PrefabContext&) -> std::string {
                // Tested before the clear below, so a value of the wrong kind leaves the present
                // colours alone.
                if (!j.is_array()) return "expects a list of colours";
                // The list replaces the colours instead of adding to them. An empty list is
                // accepted, and Spawn then uses white.
                s.def.colors.clear();
                for (const json& c : j) {
                  Color col;
                  // The first bad entry ends the reading; colours before it have already been
                  // stored.
                  if (std::string err = Registry::ReadValue(c, col); !err.empty()) return err;
                  s.def.colors.push_back(col);
                }
                return {};
              })
      .Custom("stopAction", [](ParticleSystem& s, const json& j, PrefabContext&) -> std::string {
        // A value that is not a string matches none of the names and gets the same error as an
        // unknown name.
        std::string name = j.is_string() ? j.get<std::string>() : "";
        if (name == "None")
          s.stopAction = ParticleStopAction::None;
        else if (name == "Destroy")
          s.stopAction = ParticleStopAction::Destroy;
        else if (name == "Callback")
          s.stopAction = ParticleStopAction::Callback;
        else
          return "expects \"None\", \"Destroy\" or \"Callback\"";
        return {};
      });
}

}  // namespace vz
