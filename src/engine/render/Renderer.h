#pragma once
// Draws every canvas, in sorting order, each in tree order: a parent before its children,
// earlier siblings before later ones. The same walk finds the top-most touch target.
// Debug drawers (IRenderObject) draw their GL lines over everything, canvas by canvas.

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/Math.h"

struct SDL_Renderer;

namespace vz {

class Graphic;
class Canvas;
class Node;
class KeptFrame;

class Renderer {
 public:
  /// Background behind every canvas.
  static void SetClearColor(float r, float g, float b);
  /// Draws the UI onto `renderer` (a window's or an off-screen one) of `screen` pixels.
  /// What an opaque rectangle drawn later covers entirely is left out. With `kept`, the
  /// frame goes where it says and only what changed since its last frame is drawn again;
  /// show it with KeptFrame::Present.
  static void DrawFrame(SDL_Renderer* renderer, Vec2 screen, KeptFrame* kept = nullptr);
  /// What the last frame drew: shown graphics with a mesh, draws of them (the rest were
  /// covered or unchanged; one reaching two damaged rectangles is drawn in each), texture
  /// copies, plain rectangle fills, triangles, whether any of the background was left to
  /// clear, whether it went into a kept frame, the share of the screen drawn again and
  /// whether the kept pixels were moved first.
  /// `textures`: how often the texture changed from one draw to the next, which a GPU
  /// renderer pays for.
  struct FrameStats {
    size_t graphics = 0, drawn = 0, copies = 0, fills = 0, triangles = 0, textures = 0;
    size_t scaled = 0;  // copies of SVG pictures drawn scaled, not a texel for each pixel
    bool cleared = false;
    bool kept = false;
    double damaged = 1;
    bool moved = false;  // the kept pixels were moved along with what moves with a PixelSnap root
  };
  static const FrameStats& LastFrame();
  /// Draws the current frame off-screen at the screen size and saves it as PNG.
  /// The off-screen renderer is kept for the next shot (pictures stay rasterised on it).
  static bool SaveScreenshot(const std::string& path, Vec2 screen, std::string* error = nullptr);
  /// Lets the screenshots' renderer go, with its pictures; the application does it at its end.
  static void ReleaseOffscreen();

  /// Visits the shown graphics in draw order with their clip rectangle (screen pixels,
  /// origin bottom-left; width < 0 means no clip) and whether touches may reach them.
  struct Visit {
    Graphic* graphic;
    Canvas* canvas;
    float alpha;
    bool raycastable;
    bool clipped;
    Vec2 clipMin, clipMax;
    const Node* snap;  // the PixelSnap root it is drawn under, if any
  };
  static void Walk(const std::function<void(const Visit&)>& visit);
  /// The top-level canvases in drawing order.
  static std::vector<Canvas*> Canvases();

 private:
  /// After the canvases: every IRenderObject once per canvas, and the GL lines it gave.
  static void DrawRenderObjects(SDL_Renderer* renderer, Vec2 screen);
};

}  // namespace vz
