#pragma once
// Texture: a picture from a PNG or SVG file. The pixels stay on the CPU; each renderer
// gets its own GPU copy on first draw. SVG pictures are rasterised at the scale they are
// drawn at, so they stay crisp at any window size.

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/foundation/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace vz {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Loads a PNG or SVG file; null when it cannot be read.
  static std::shared_ptr<Texture> FromFile(const std::string& fullPath);
  /// Decodes PNG or SVG bytes; `name` is for messages.
  static std::shared_ptr<Texture> FromBytes(const std::string& bytes, const std::string& name);
  /// A texture over an RGBA surface the caller hands over (glyph pages, generated art).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& name);
  /// Loads through the cache of pictures by address, at once. For the template loader;
  /// game code uses Assets::Load<Texture>.
  static std::shared_ptr<Texture> LoadCached(const std::string& address);
  static void ClearCache();

  /// Native size in pixels (for SVG: the document's size).
  Vec2 Size() const { return size_; }
  const std::string& Name() const { return name_; }
  /// The GPU copy for `renderer`, rasterised for drawing at `scale` pixels per unit.
  SDL_Texture* Get(SDL_Renderer* renderer, float scale);
  /// Drops every texture's GPU copy for `renderer`; call before destroying a renderer.
  static void ReleaseFor(SDL_Renderer* renderer);
  /// Marks the CPU pixels changed (glyph pages), so the GPU copy is refreshed.
  void MarkDirty() { gpuDirty_ = true; }
  SDL_Surface* Surface() const { return surface_; }

 private:
  Texture();
  std::string name_;
  std::string svg_;  // source of an SVG picture, rasterised on demand
  SDL_Surface* surface_ = nullptr;
  Vec2 size_;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* gpuOwner_ = nullptr;
  float gpuScale_ = 0;
  bool gpuDirty_ = false;
};

template <>
struct AssetLoader<Texture> {
  static std::shared_ptr<Texture> Load(const std::string& fullPath);
};

/// A picture and the part of it an image shows, with nine-slice borders in pixels.
struct Sprite {
  std::shared_ptr<Texture> texture;
  std::string address;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  Vec2 Size() const { return texture ? texture->Size() : Vec2{}; }
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

}  // namespace vz
