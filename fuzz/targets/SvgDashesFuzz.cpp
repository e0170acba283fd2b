// A picture's document, as the game reads every SVG before rasterising it: its dashed
// strokes written out as dashes. Whatever it is given, the writer must give back a
// document (the input itself when it reads nothing it rewrites) without reading past it,
// and a document it gave back must come back unchanged a second time: no dashes left.

#include "FuzzSupport.h"
#include "engine/render/SvgDashes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::fuzz::Quiet();
  const std::string svg(vz::fuzz::Text(data, size));
  const std::string once = vz::SvgDashes::Expanded(svg);
  if (once != svg && vz::SvgDashes::Expanded(once) != once) vz::fuzz::Broken("written-out dashes were rewritten again");
  return 0;
}
