#pragma once
// Texture: a picture from a PNG or SVG file. PNG pixels stay on the CPU and each renderer
// gets its own GPU copy on first draw. An SVG picture is only read for its size when it
// loads; it is rasterised when drawn, at the width and height it is drawn at (stretched
// when drawn at another shape than its file's), so it stays crisp at any window size and
// is copied texel for pixel. Each size it is drawn at keeps its own copy (sizes a few
// percent apart share one), in a cache bounded in copies per picture and in bytes over
// all pictures.
// On a GPU renderer small copies share page textures, so a screen of many pictures goes
// to the GPU in a few draw calls rather than one per picture.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/foundation/Math.h"
#include "engine/render/PagePacker.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace vz {

struct TexturePage;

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
  /// A picture of white pixels that keeps only their alpha, a byte each (the glyph atlas:
  /// a quarter of the memory of its full pixels), all clear at first. Write the alpha
  /// through AlphaRow, then MarkDirty.
  static std::shared_ptr<Texture> FromAlpha(int w, int h, const std::string& name);
  /// Row `y` of a FromAlpha picture's alpha bytes; null for any other picture.
  uint8_t* AlphaRow(int y) const;
  /// The alpha of the CPU pixel at (x, y), of any picture with CPU pixels; 0 outside.
  int AlphaAt(int x, int y) const;
  /// Loads through the cache of pictures by address, at once. For the template loader;
  /// game code uses Assets::Load<Texture>.
  static std::shared_ptr<Texture> LoadCached(const std::string& address);
  static void ClearCache();

  /// Native size in pixels (for SVG: the document's size).
  Vec2 Size() const { return size_; }
  const std::string& Name() const { return name_; }
  /// The GPU copy for `renderer`, rasterised for drawing at `scale` pixels per unit of
  /// the picture's width (x) and height (y).
  /// Where a copy's pixels are: whether everything inside its outermost rim of one pixel
  /// is fully opaque, and which sides of that rim are (a picture's edge falling between
  /// pixels leaves a side partly clear), so what it covers need not be drawn; and which
  /// cells of kCell x kCell pixels hold anything at all, so clear ones need not be drawn.
  struct Coverage {
    bool inside = false;
    bool left = false, top = false, right = false, bottom = false;
    int cellsX = 0, cellsY = 0;
    const uint8_t* cells = nullptr;  // row by row, nonzero: not entirely clear; null: unknown
  };
  static constexpr int kCell = 32;
  /// `coverage`, when given, receives the copy's; its cells stay valid until the next Get.
  /// `tint`, when given (an SVG drawn in one colour, 0xRRGGBB), asks for a copy with the
  /// colour multiplied in, as the renderer's colour modulation would: for a renderer that
  /// modulates slowly (the software one). It is made for a picture opaque inside its rim
  /// once it has been drawn in that colour for kSteadyTint frames running; when the
  /// returned copy has it, `tint` is set to white (0xFFFFFFFF), else left.
  /// `area`, when given, receives the copy's rectangle in the returned texture, in pixels:
  /// all of it, or the copy's part of a shared page.
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  SDL_Texture* Get(SDL_Renderer* renderer, Vec2 scale, Coverage* coverage = nullptr, uint32_t* tint = nullptr,
                   Area* area = nullptr);
  /// The same scale across and down: the picture's own shape.
  SDL_Texture* Get(SDL_Renderer* renderer, float scale, Coverage* coverage = nullptr, uint32_t* tint = nullptr,
                   Area* area = nullptr) {
    return Get(renderer, Vec2{scale, scale}, coverage, tint, area);
  }
  /// The scale a copy for drawing at `scale` is rasterised at: the picture's own shape at
  /// the larger of the two when that is within a pixel of the drawn width and height on
  /// each side (or the file cannot be stretched), else `scale` itself; clamped.
  Vec2 RasterScale(Vec2 scale) const;
  static constexpr int kSteadyTint = 30;
  /// Drops every texture's GPU copies for `renderer` (and forgets the pixels SoftBlit drew
  /// it on); call before destroying a renderer.
  static void ReleaseFor(SDL_Renderer* renderer);
  /// Marks CPU pixels changed (glyph pages): the GPU copies take the whole surface again.
  void MarkDirty();
  /// Marks a rectangle of the CPU pixels changed: only that part is sent again.
  void MarkDirty(int x, int y, int w, int h);
  /// Tells these pixels apart from any other picture's and from this one's before its
  /// last change: a new number for every texture made and at every MarkDirty.
  uint64_t ContentId() const { return content_; }
  /// The CPU pixels, RGBA; null for an SVG picture, which has none until it is drawn, and
  /// for a FromAlpha one.
  SDL_Surface* Surface() const { return alphaOnly_ ? nullptr : surface_; }

  /// SVG rasterisations since start: tests and benchmarks see the cache work.
  static uint64_t Rasterisations();
  /// GPU copies made (rasterised or uploaded whole) since start.
  static uint64_t CopiesMade();
  /// Bytes held by every texture's GPU copies, and the bound the cache keeps them under.
  static size_t CopyBytes();
  static size_t CopyBudget();
  /// GPU copies this texture holds now.
  size_t CopyCount() const { return copies_.size(); }
  /// Shared pages there are now, over all renderers.
  static size_t PageCount();
  /// Pages hold copies up to this size (with a rim of one pixel) on pages of kPageSize.
  static constexpr int kPageSize = 1024;
  static constexpr int kPagedMax = 1022;
  /// Whether small copies share pages on every renderer (tests); else on all but the
  /// software one, which copies a picture of its own faster than a part of a page.
  static void SharePagesEverywhere(bool on);
  /// Whether copies for `renderer` go on shared pages.
  static bool SharesPages(SDL_Renderer* renderer);
  /// A page keeps a small patch of opaque white where it has room: plain colours drawn
  /// from it (the renderer multiplies white by the vertex colour, which is that colour
  /// exactly) need no change of texture between the pictures around them. The patch's
  /// texture coordinates on `page`; false when `page` is no page or has none.
  static bool WhiteOn(SDL_Texture* page, float& u, float& v);
  /// Some page of `renderer` with a white patch; null when it has none.
  static SDL_Texture* WhitePage(SDL_Renderer* renderer);

  /// Drawn sizes this close (as a fraction, across and down) share one rasterised copy.
  static constexpr float kShareTolerance = 0.05f;
  /// Copies kept per picture on each renderer; the least recently drawn goes first.
  static constexpr size_t kCopiesPerPicture = 4;
  /// A drawn size is settled once it has been asked for over this many frames. Until then
  /// (a picture growing or shrinking) it is drawn from a copy up to kMovingReuse times
  /// larger, and a new copy is made kMovingAhead times larger than asked, so the steps of
  /// an animation share a few rasters instead of making one each; ahead, no larger than
  /// the renderer's output unless asked so. A picture's first copy is made at the size
  /// asked, and a settled size gets its own copy. What a renderer draws a picture from
  /// depends only on the sizes it was drawn at in each frame, not on the order it was
  /// asked for them within a frame nor on other renderers: a kept frame asks in another
  /// order than a whole one, and both must choose the same copies.
  static constexpr long long kSettledFrames = 8;
  static constexpr float kMovingAhead = 2.0f;
  static constexpr float kMovingReuse = 2.0f;
  /// A copy not drawn for this many frames is idle (its screen is gone, or it was a step
  /// of an animation); a renderer's idle copies beyond kIdleBudget bytes go, the least
  /// recently drawn first, so a screen left behind does not hold its pictures while the
  /// next one fills.
  static constexpr long long kIdleFrames = 120;
  /// A copy at least the size of the renderer's output (a screen's backdrop, the map) is
  /// idle sooner: it is under whatever is drawn, so frames drawn without it mean it is
  /// hidden or covered.
  static constexpr long long kCoverIdleFrames = 10;
  static constexpr size_t kIdleBudget = size_t{2} << 20;
  /// The pictures shown graphics use, listed by the renderer before it draws a frame:
  /// BeginShown, then MarkShown for each, then EndShown. A picture listed once and not in
  /// the latest list is used by no shown node (its screen was hidden): its copies are idle
  /// at once, and one covering the output goes at once, before the next screen's first
  /// pictures are rasterised on top of it. A picture never listed (drawn by other means)
  /// keeps the frame-counted rules.
  static void BeginShown();
  void MarkShown();
  static void EndShown();

 private:
  Texture();
  struct Copy {
    SDL_Renderer* owner = nullptr;
    SDL_Texture* gpu = nullptr;
    Vec2 scale;                  // the raster's scale across and down (SVG), 0 for pixel pictures
    uint32_t tint = 0xFFFFFFFF;  // the colour multiplied into it (0xRRGGBB), white: none
    size_t bytes = 0;
    uint64_t lastUse = 0;
    long long lastFrame = 0;  // Time::frameCount when last drawn
    long long madeFrame = 0;  // and when made
    Vec2 madeFor;             // the size asked for when it was made (an ahead copy is larger)
    Coverage coverage;
    std::vector<uint8_t> cells;
    uint64_t id = 0;                                         // tells copies on one page apart
    TexturePage* page = nullptr;                             // the shared page it is on, if any
    PagePacker::Place place;                                 // its room there, the rim included
    bool dirty = false;                                      // pixel pictures: changed since uploaded
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // the changed rectangle
  };
  Copy* Rasterise(SDL_Renderer* renderer, Vec2 scale, Vec2 asked, uint32_t tint = 0xFFFFFFFF);
  Copy* Upload(SDL_Renderer* renderer);
  Copy* Find(uint64_t id);
  static Area AreaOf(const Copy& c);
  void Refresh(Copy& c);
  void Drop(size_t index);
  static void KeepWithinBudget(const Texture* keepOwner, uint64_t keep);
  static void DropIdle();
  void Touch(Copy& c);

  std::string name_;
  std::string svg_;  // source of an SVG picture, rasterised on demand
  SDL_Surface* surface_ = nullptr;
  bool alphaOnly_ = false;  // surface_ holds only alpha, a byte a pixel
  Vec2 size_;
  std::vector<Copy> copies_;
  uint64_t content_ = 0;
  uint64_t shownList_ = 0;  // the latest list of shown pictures it was in; 0: never listed
  bool reportedRasterFailure_ = false;
  // Whether the file can be rasterised at another shape than its own: -1 not yet asked
  // (told when first drawn at another shape, not at every load).
  mutable int stretches_ = -1;
  static constexpr long long kNever = -(1LL << 40);  // a frame long before any
  struct TintRun {
    SDL_Renderer* owner = nullptr;
    uint32_t tint = 0xFFFFFFFF;
    int frames = 0;  // running in `tint`
    long long lastFrame = kNever;
  };
  std::vector<TintRun> tintRuns_;
  // Sizes asked for lately, per renderer: since when and when last, and the frame it was
  // asked in before that one.
  struct Wanted {
    SDL_Renderer* owner = nullptr;
    Vec2 scale;
    long long firstFrame = 0, lastFrame = 0, before = kNever;
    bool moving = false;  // first asked as a step of an animation
  };
  std::vector<Wanted> wanted_;
  bool Settled(SDL_Renderer* renderer, Vec2 scale);
  Vec2 AheadScale(SDL_Renderer* renderer, Vec2 scale) const;
};

/// The size an SVG document declares (width/height, else its viewBox), in pixels as
/// SDL_image rasterises it; false when it declares none it can be read from.
bool SvgDeclaredSize(const std::string& svg, Vec2& size);
/// `svg` declared `w` x `h` pixels and stretched to fill them whatever its own shape;
/// false when its size cannot be told in its own units (no viewBox, and a width or height
/// in other units than pixels).
bool StretchedSvg(const std::string& svg, int w, int h, std::string& out);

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
