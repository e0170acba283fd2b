#pragma once
// Two software renderers on surfaces of one size: one keeps its frame and redraws what
// changed, the other draws all of every frame, so a test can compare them pixel by pixel.
// The surfaces have the format a kept frame takes without a window (a window's kept frame
// takes the window's): blending rounds by the format drawn into.

#include <string>

#include "engine/render/KeptFrame.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace vz::test {

class FramePair {
 public:
  /// `ownLoops`: both draw through our own pixel loops, as a window's software renderer
  /// does, else through SDL's.
  FramePair(int width, int height, KeptFrame::Keep keep = KeptFrame::Keep::Auto, bool ownLoops = false);
  ~FramePair();
  FramePair(const FramePair&) = delete;
  FramePair& operator=(const FramePair&) = delete;

  /// Draws the current frame both ways; gives what the kept one drew.
  Renderer::FrameStats Draw();
  /// Where the two frames differ first, as "at x,y: kept b,g,r whole b,g,r"; empty when
  /// every pixel is the same.
  std::string Difference() const;
  /// Saves both frames as `<prefix>-kept.png` and `<prefix>-whole.png`, for a look by eye.
  void Save(const std::string& prefix) const;

 private:
  int width_, height_;
  SDL_Surface* keptSurface_;
  SDL_Surface* wholeSurface_;
  SDL_Renderer* keptRenderer_;
  SDL_Renderer* wholeRenderer_;
  KeptFrame kept_;
};

}  // namespace vz::test
