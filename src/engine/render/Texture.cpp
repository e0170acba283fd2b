#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "engine/foundation/Log.h"

namespace vz {
namespace {
std::unordered_map<std::string, std::weak_ptr<Texture>>& Cache() {
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  return cache;
}

// Every live texture, so that a renderer going away can take its GPU copies along.
std::set<Texture*>& Live() {
  static std::set<Texture*> live;
  return live;
}

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}
}  // namespace

Texture::Texture() { Live().insert(this); }

void Texture::ReleaseFor(SDL_Renderer* renderer) {
  for (Texture* t : Live()) {
    if (t->gpu_ && t->gpuOwner_ == renderer) {
      SDL_DestroyTexture(t->gpu_);
      t->gpu_ = nullptr;
      t->gpuOwner_ = nullptr;
    }
  }
}

Texture::~Texture() {
  Live().erase(this);
  if (gpu_) SDL_DestroyTexture(gpu_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromBytes(const std::string& bytes, const std::string& name) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = name;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  bool svg = EndsWith(name, ".svg") || bytes.find("<svg") != std::string::npos;
  SDL_Surface* s = svg ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  s = ToRgba(s);
  if (!s) {
    Log::Error("picture cannot be decoded: " + name + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  if (svg) t->svg_ = bytes;
  t->surface_ = s;
  t->size_ = {static_cast<float>(s->w), static_cast<float>(s->h)};
  return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& fullPath) {
  std::string bytes;
  if (!Assets::ReadFile(fullPath, bytes)) return nullptr;
  return FromBytes(bytes, fullPath);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& name) {
  surface = ToRgba(surface);
  if (!surface) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = name;
  t->surface_ = surface;
  t->size_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  return t;
}

std::shared_ptr<Texture> Texture::LoadCached(const std::string& address) {
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end())
    if (auto t = it->second.lock()) return t;
  std::string path = Assets::FullPath(address);
  std::shared_ptr<Texture> t = path.empty() ? nullptr : FromFile(path);
  if (!t) {
    Log::Warning("picture not found: " + address);
    return nullptr;
  }
  cache[address] = t;
  return t;
}

void Texture::ClearCache() { Cache().clear(); }

SDL_Texture* Texture::Get(SDL_Renderer* renderer, float scale) {
  if (!renderer || !surface_) return nullptr;
  // SVG pictures are redrawn when the drawing scale moves by more than a tenth.
  bool rescale = !svg_.empty() && (gpuScale_ <= 0 || std::fabs(scale - gpuScale_) > gpuScale_ * 0.1f);
  if (gpu_ && gpuOwner_ == renderer && !gpuDirty_ && !rescale) return gpu_;
  if (gpu_) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuOwner_ = renderer;
  gpuDirty_ = false;
  SDL_Surface* src = surface_;
  SDL_Surface* raster = nullptr;
  if (!svg_.empty()) {
    float s = std::clamp(scale, 0.05f, 4.0f);
    int w = std::max(1, static_cast<int>(std::lround(size_.x * s)));
    int h = std::max(1, static_cast<int>(std::lround(size_.y * s)));
    SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
    raster = ToRgba(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (raster) src = raster;
    gpuScale_ = s;
  }
  gpu_ = SDL_CreateTextureFromSurface(renderer, src);
  if (gpu_) {
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
  }
  if (raster) SDL_FreeSurface(raster);
  return gpu_;
}

std::shared_ptr<Texture> AssetLoader<Texture>::Load(const std::string& fullPath) { return Texture::FromFile(fullPath); }

}  // namespace vz
