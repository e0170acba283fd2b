#pragma once

#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/Texture.h"

namespace vz {

/// A picture on the canvas: stretched, nine-sliced or partly filled.
class Image : public Graphic {
  VZ_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s);
  /// Sets the picture at an address (loaded at once from the picture cache).
  void SetSpriteAddress(const std::string& address);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  /// Resizes the rectangle to the picture's own size.
  void SetNativeSize();

  std::shared_ptr<Texture> MainTexture() const override { return sprite_.texture; }
  Vec2 PreferredSize() const override { return sprite_.Size(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void Sliced(VertexHelper& vh, Vec2 min, Vec2 size);
  void Filled(VertexHelper& vh, Vec2 min, Vec2 size);
  Sprite sprite_;
  float fillAmount_ = 1;
};

/// A texture with a texture rectangle in 0..1 units; a rectangle larger than 1 tiles
/// the texture by splitting the quad at whole units.
class RawImage : public Graphic {
  VZ_COMPONENT(RawImage)
 public:
  struct UVRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const UVRect&) const = default;
  };
  std::shared_ptr<Texture> texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    SetVerticesDirty();
  }
  UVRect uvRect() const { return uvRect_; }
  void SetUVRect(UVRect r) {
    uvRect_ = r;
    SetVerticesDirty();
  }
  void SetNativeSize();
  std::shared_ptr<Texture> MainTexture() const override { return texture_; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  UVRect uvRect_;
};

}  // namespace vz
