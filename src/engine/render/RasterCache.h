#pragma once
// The first screen's pictures, kept on disk (in the data folder) at the size they were
// drawn, so the next start shows its first frame without rasterising them again: the SVG
// rasteriser was most of the time from start to the loading screen. A kept raster is found
// by the picture's bytes and its size, so a changed picture or window is simply a miss; a
// damaged file is a miss too. Only the application's first frame uses it, so the folder
// holds a handful of files (at most kMaxFiles, the oldest going first).

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;

namespace vz {

class RasterCache {
 public:
  static constexpr size_t kMaxFiles = 24;

  /// Frees a raster, kept or not: a kept one's pixels are the file mapped into memory.
  struct Free {
    void operator()(SDL_Surface* raster) const;
  };
  using Raster = std::unique_ptr<SDL_Surface, Free>;

  /// While active, pictures rasterised for drawing are looked up here first and kept
  /// here after. The application makes it active for its first frame alone.
  static void SetActive(bool active);
  static bool Active();

  /// The kept raster of the picture `svg` at w x h: an RGBA surface over the file's pixels
  /// (writing to them leaves the file as it is), or null when none is kept (or the data
  /// folder is unknown). `notes`, when given, receives the bytes kept with it.
  static Raster Find(const std::string& svg, int w, int h, std::string* notes = nullptr);
  /// Keeps `raster` (RGBA), made of the picture `svg` when asked for w x h (the rasteriser
  /// may round the size), and `notes` with it (what its user worked out from the pixels,
  /// up to a MiB); failures only leave it unkept.
  static void Keep(const std::string& svg, int w, int h, SDL_Surface* raster, const std::string& notes = {});
  /// The folder the rasters are kept in, ending in "/"; empty without a data folder.
  static std::string Folder();
};

}  // namespace vz
