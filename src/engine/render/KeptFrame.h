#pragma once
// The frame a window shows, kept between frames in a texture of the screen's size, so the
// next frame redraws only what changed. Each frame's drawn items are compared with the
// last frame's: what changed, came or went damages its old and its new bounds, and only
// the damage is drawn again. Showing the frame copies the kept texture to the screen,
// which is what a frame in which nothing changed costs.
//
// A frame that changes (nearly) everywhere is drawn as it is, and when the one before it
// did too, straight onto the screen: a screen that changes everywhere all the time pays
// nothing for the keeping. The next frame that changes less redraws everything into the
// kept texture again.
//
// On the software renderer the screen itself keeps its pixels between frames (a window's
// surface is only sent to the display, never cleared): the frame is kept there, with no
// texture and no copy, and a frame in which nothing changed costs nearly nothing.
//
// There, a frame in which the items that move with a PixelSnap root only moved, all by
// the same whole pixels, moves the kept pixels instead of drawing those items again: what
// came into view, what does not move with them and what changed besides is drawn.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/render/DamageRegion.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vz {

class KeptFrame {
 public:
  /// One drawn item as this frame draws it: what tells it across frames, and everything
  /// that decides its pixels.
  struct Item {
    const void* graphic = nullptr;
    uint64_t shape = 0;          // hash of its vertices (positions, colours, texture coordinates) and triangles
    uint64_t picture = 0;        // its picture's content (Texture::ContentId), 0 for none
    Vec2 scale;                  // the size its picture is drawn at, across and down
    const void* copy = nullptr;  // the copy of it drawn (none while covered)
    int place[4] = {};           // and the copy's rectangle in it (a page holds many)
    bool tinted = false;         // and whether that has the colour in it
    float clip[4] = {};          // its clip rectangle
    PixelRect bounds;            // the pixels it may touch
    bool whole = false;          // drawn in part it would differ there: all of it or nothing
    PixelRect shows;             // the pixels where it may show, not covered by later opaque pictures
    bool moves = false;          // moves with a PixelSnap root by whole pixels, clipped by the screen only
    int offset[2] = {};          // the root's origin, pixels
    uint64_t form = 0;           // its shape relative to that origin
    bool SameLook(const Item& o) const;
    /// Whether it looks as `o` moved by the difference of their offsets.
    bool MovedLook(const Item& o) const;
  };

  /// Where the frame is kept: on the software renderer's screen, else in a texture
  /// (`Auto`), or always in a texture.
  enum class Keep { Auto, InTexture };
  explicit KeptFrame(Keep keep = Keep::Auto) : keep_(keep) {}
  ~KeptFrame();
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  /// What to draw this frame.
  struct Plan {
    bool whole = true;                         // everything, without a clip
    const std::vector<PixelRect>* rects = {};  // else these, each clipped to it (none: nothing)
  };
  /// Compares `items` (this frame's, in drawing order) with the last frame's on `renderer`
  /// of `width` x `height` pixels, and points the renderer at where this frame goes: the
  /// kept texture or the screen. `look` stands for whatever else decides every pixel (the
  /// background colour, ...): when it changes, everything is damaged. From `wholeShare`
  /// of the screen damaged on, the whole frame is drawn. Takes `items`.
  /// `software`: whether `renderer` is the software one (the caller knows it already).
  Plan Begin(SDL_Renderer* renderer, bool software, int width, int height, uint64_t look, double wholeShare,
             std::vector<Item>& items);
  /// The share of the screen damaged from which a frame is drawn whole, for Begin. Drawing
  /// in part saves most on the software renderer, which fills every pixel itself. On a GPU
  /// renderer a frame kept in a texture costs a switch of target and a copy of the whole
  /// screen on top of its draws (Mesa's llvmpipe: more than drawing all of it again, at
  /// any damage): there only a frame in which nothing changed is kept.
  static double WholeShare(bool software);
  /// Whether this frame may go without a plan (no Begin): on a GPU renderer, for the few
  /// frames after one in which something changed, since there any change draws the whole
  /// frame anyway and comparing every item with the last frame's is then wasted. Then the
  /// renderer is pointed at the screen and the frame goes there whole. A screen that
  /// stops changing is kept again from the next planned frame on.
  bool SkipsPlan(SDL_Renderer* renderer, bool software);
  /// Frames after a changed one that go without a plan on a GPU renderer.
  static constexpr int kUnplannedFrames = 7;
  /// Shows the frame: the kept texture copied to the screen, when the frame went there.
  void Present(SDL_Renderer* renderer);
  /// The kept pixels are lost (the renderer's targets were reset): the next frame draws
  /// everything.
  void Invalidate() { pixels_ = false; }
  /// Lets the kept texture go; call before its renderer is destroyed.
  void Release();

  /// What the last Begin decided: whether the frame went into the kept texture and the
  /// share of the screen damaged (1 when everything was drawn).
  bool IntoKept() const { return intoKept_; }
  /// Whether the frame is kept on the screen itself (see above).
  bool OnScreen() const { return onScreen_; }
  double DamagedShare() const { return share_; }
  const DamageRegion& Damage() const { return damage_; }
  /// How far the last Begin moved the kept pixels (right and down), (0, 0) for not at all.
  int MovedX() const { return moved_[0]; }
  int MovedY() const { return moved_[1]; }

 private:
  void FindDamage(const std::vector<Item>& items);
  /// The damage of a frame whose moving items moved alike: false when it is not one.
  bool FindMove(const std::vector<Item>& items, int& dx, int& dy);
  bool MovePixels(SDL_Renderer* renderer, int dx, int dy);
  void TakeInWhole(const std::vector<Item>& items);
  bool EnsureTexture(SDL_Renderer* renderer, int width, int height);

  SDL_Renderer* owner_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  uint64_t look_ = 0;
  bool known_ = false;      // items_ hold the last frame's
  bool pixels_ = false;     // the kept texture holds the last frame
  bool lastWhole_ = false;  // the last frame was damaged everywhere
  bool intoKept_ = false;
  int unplanned_ = 0;  // frames left to go without a plan
  Keep keep_;
  bool onScreen_ = false;
  double share_ = 1;
  int moved_[2] = {};
  std::vector<Item> items_;
  std::unordered_map<const void*, size_t> index_;
  static constexpr size_t kNone = ~size_t{0};
  std::vector<size_t> match_;  // FindMove's: each item's index in the last frame, or kNone
  std::vector<bool> kept_;
  DamageRegion damage_;
  struct Span {
    int x0, x1;
  };
  std::vector<Span> spans_;  // MovePixels' spans of one row, kept between frames
};

}  // namespace vz
