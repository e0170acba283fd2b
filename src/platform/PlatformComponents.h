#pragma once

namespace vz {

/// Registers the platform layer's components for templates (the simulated SDK's advert).
void RegisterPlatformComponents();

}  // namespace vz
