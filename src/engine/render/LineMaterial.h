#pragma once
// LineMaterial: how immediate-mode lines (GL) are drawn: unlit, in their vertex colours,
// alpha-blended (source alpha, one minus source alpha), both faces, no depth writes. A
// material is made by code for debug drawing; it is never part of a scene or saved.

#include <memory>

namespace vz {

class LineMaterial {
 public:
  enum class BlendFactor { One, Zero, SrcAlpha, OneMinusSrcAlpha };
  enum class HideFlags { None, HideAndDontSave };

  BlendFactor srcBlend = BlendFactor::SrcAlpha;
  BlendFactor dstBlend = BlendFactor::OneMinusSrcAlpha;
  bool cull = false;
  bool zWrite = false;
  HideFlags hideFlags = HideFlags::HideAndDontSave;

  /// The plain unlit vertex-colour material for lines.
  static std::shared_ptr<LineMaterial> CreateUnlitVertexColor();
  /// Makes this material the one the next GL lines are drawn with (`pass` 0 is the only one).
  void SetPass(int pass);
  /// Materials made so far (tests check that nothing makes one needlessly).
  static int CreatedCount();
  static void ResetForTests();

 private:
  LineMaterial() = default;
};

}  // namespace vz
