#pragma once
// Makes the particle system known to node templates; its settings are the fields of
// ParticleEmitterDef by name, and "stopAction" is "None", "Destroy" or "Callback":
//   {"type": "ParticleSystem", "looping": true, "burstCount": 40, "gravity": [0, -900],
//    "colors": ["#ff6b6b", "#ffd23f"], "stopAction": "Destroy"}

namespace vz {

void RegisterParticleComponents();

}  // namespace vz
