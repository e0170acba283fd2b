#pragma once
// Text: a label drawn with the game font. Rich-text colour tags (<color=red>,
// <color=#00ff00>, </color>) tint parts of it; <b>, <i> and <size=N> are accepted and
// their tags hidden. Every UTF-16 unit of the text owns one quad of the mesh, tags and
// line feeds included (those quads are empty), so mesh effects can find characters.

#include <string>

#include "engine/render/Graphic.h"

namespace vz {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  VZ_COMPONENT(Text)
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1;
  /// Wrap at the rectangle's width; otherwise lines run past it.
  bool wrap = true;

  /// Width of the longest line without wrapping, canvas units.
  float preferredWidth() const;
  /// Height of all lines wrapped at the current width, canvas units.
  float preferredHeight() const;
  Vec2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }

  std::shared_ptr<Texture> MainTexture() const override;
  /// Number of UTF-16 units of the text (one quad each).
  int Utf16Length() const;
  /// The text without rich-text tags.
  std::string PlainText() const;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool MeshStale() const override;

 private:
  struct Layout;
  Layout Build(bool wrapAtWidth, bool emit, VertexHelper* vh) const;
  float Scale() const;
  void SetDirty() { SetVerticesDirty(); }

  std::string text_;
  int fontSize_ = 40;
  mutable uint32_t builtGeneration_ = 0;
  mutable float builtScale_ = 0;
};

}  // namespace vz
