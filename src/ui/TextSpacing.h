#pragma once

#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

namespace vz {

/// Letter spacing for a label: shifts every character but the first of each line right
/// by `Spacing` units per character before it on its line.
class TextSpacing : public Component, public IMeshModifier {
  VZ_COMPONENT(TextSpacing)
 public:
  float Spacing = 1;
  void ModifyMesh(VertexHelper& vh) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vz
