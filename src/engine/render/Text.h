#pragma once
// Text: a label drawn with the game font. Rich-text colour tags (<color=red>,
// <color=#00ff00>, </color>) tint parts of it; <b>, <i> and <size=N> are accepted and
// their tags hidden. Every UTF-16 unit of the text owns one quad of the mesh, tags and
// line feeds included (those quads are empty), so mesh effects can find characters.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Graphic.h"

namespace vz {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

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
  /// Layouts made by every text since start (tests and benchmarks see the cache work).
  static uint64_t LayoutsMade();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool MeshStale() const override;

 private:
  struct Layout;
  /// The layout for the current text, size and font, made once and reused until one of
  /// them changes; `wrapAtWidth` breaks lines at the rectangle's width.
  const Layout& GetLayout(bool wrapAtWidth) const;
  // The phases of a layout and its mesh.
  void Measure(Layout& L, float scale) const;
  static void BreakLines(Layout& L, float limit);
  void EmitMesh(const Layout& L, VertexHelper& vh) const;
  float Scale() const;
  void SetDirty() { SetVerticesDirty(); }

  std::string text_;
  int fontSize_ = 40;
  mutable uint32_t builtGeneration_ = 0;
  mutable float builtScale_ = 0;
  /// Unwrapped [0] and wrapped [1] layouts; copies of the component start without them.
  struct LayoutCache {
    std::unique_ptr<Layout> slot[2];
    LayoutCache();
    LayoutCache(const LayoutCache&);
    LayoutCache& operator=(const LayoutCache&) { return *this; }
    ~LayoutCache();
  };
  mutable LayoutCache layouts_;
};

}  // namespace vz
