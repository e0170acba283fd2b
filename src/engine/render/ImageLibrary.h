#pragma once
// ImageLibrary: SDL_image, opened on the first picture decoded rather than at process
// start. It brings the PNG, JPEG, TIFF and WebP libraries along, which take their time to
// load, and a start whose first frame comes from the kept rasters decodes nothing before
// it. Its functions are bound by name; without the library every decode fails with the
// reason as SDL's error (and one error line in the log).

struct SDL_Surface;
struct SDL_RWops;

namespace vz {

class ImageLibrary {
 public:
  /// The library's file name, as the package installs it.
  static constexpr const char* kFile = "libSDL2_image-2.0.so.0";

  /// As IMG_Load, IMG_Load_RW, IMG_LoadSVG_RW, IMG_LoadSizedSVG_RW and IMG_SavePNG; a
  /// failure (the library's own or its absence) is told by SDL_GetError.
  static SDL_Surface* Load(const char* file);
  static SDL_Surface* LoadRW(SDL_RWops* src, int freesrc);
  static SDL_Surface* LoadSVG(SDL_RWops* src);
  static SDL_Surface* LoadSizedSVG(SDL_RWops* src, int width, int height);
  static int SavePNG(SDL_Surface* surface, const char* file);

  /// Whether the library was opened (by a decode) so far.
  static bool Opened();
  /// Opens `file` instead (a test's missing library); false when the library was tried
  /// already, and nothing changes.
  static bool UseFileForTests(const char* file);
};

}  // namespace vz
