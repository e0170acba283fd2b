#pragma once

namespace vz {

class Node;

/// How the result scenes animate when shown and stop when hidden; the skeletal runtime
/// installs its own, until then they stand still.
struct ResultSceneHooks {
  static inline void (*play)(Node* scene) = nullptr;
  static inline void (*stop)(Node* scene) = nullptr;
};

}  // namespace vz
