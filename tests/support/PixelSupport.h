#pragma once
// Reading what the renderer drew: an off-screen frame saved and loaded back as pixels.

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "support/TestSupport.h"

struct SDL_Surface;

namespace vz {
class Image;
class Texture;
}  // namespace vz

namespace vz::test {

struct Pixel {
  int r, g, b, a;
};

/// One pixel of an RGBA surface.
Pixel At(SDL_Surface* s, int x, int y);
/// Draws the current frame off-screen at the screen size, saves it at `path` and loads it
/// back as an RGBA surface the caller frees; null when that fails.
SDL_Surface* Shoot(Harness& h, const std::string& path);
/// Frees a surface Shoot returned.
void FreeShot(SDL_Surface* s);
/// A canvas root (Canvas and CanvasScaler) at the scene root.
Node* MakeCanvas();
/// A new node under `parent` at `at`, `size` canvas units, showing picture `t`.
Image* AddPicture(Node* parent, std::shared_ptr<Texture> t, Vec2 at, Vec2 size, const char* name = "pic");

}  // namespace vz::test
