/*
 * Holds the physics layer names as compile-time constants, so that code choosing a layer by name
 * shares one spelling.
 */
#pragma once

namespace vz {

/// Names of the physics layers.
struct LayerHelper {
  static constexpr const char* Default = "Default";
  static constexpr const char* Monster = "Monster";
  static constexpr const char* Monster_CrossFP = "Monster_CrossFP";
  static constexpr const char* FloatPlatform = "FloatPlatform";
  static constexpr const char* Hero = "Hero";
  static constexpr const char* Hero_CrossFP = "Hero_CrossFP";
};

}  // namespace vz
