#pragma once
// Dashed strokes of an SVG document written out as their dashes. The system's SVG
// rasteriser strokes the last dash of a dashed path (the one the path's end cuts short)
// from point data it never works out: what it draws there depends on whatever its memory
// held (a line across the whole picture, now and then), so two rasters of one document
// may differ. Each dash as a path of its own is stroked as any open path is.

#include <string>

namespace vz {

class SvgDashes {
 public:
  /// `svg` with every dashed stroke of a path, circle, ellipse, line or plain rectangle
  /// given as one path of open subpaths, a dash each (its fill, if any, kept as an element
  /// of its own under it). Elements it cannot read are left as they are.
  static std::string Expanded(const std::string& svg);
};

}  // namespace vz
