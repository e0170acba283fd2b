#!/bin/bash
# Renders SVGs to PNGs with SDL_image, the rasteriser the game uses, so what
# you look at is what players get. Usage: tools/art/preview.sh file.svg... [-o dir]
set -euo pipefail
out=/tmp/vz-art-preview
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    -o) out="$2"; shift 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
[ ${#files[@]} -gt 0 ] || { echo "usage: $0 file.svg... [-o dir]" >&2; exit 2; }
mkdir -p "$out"
bin="$out/.svg2png"
if [ ! -x "$bin" ]; then
  cat > "$out/.svg2png.c" <<'C'
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
int main(int argc, char **argv) {
  int bad = 0;
  SDL_Init(0);
  for (int i = 1; i + 1 < argc; i += 2) {
    SDL_Surface *s = IMG_Load(argv[i]);
    if (!s || IMG_SavePNG(s, argv[i + 1]) != 0) { fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError()); bad = 1; }
    if (s) SDL_FreeSurface(s);
  }
  return bad;
}
C
  cc "$out/.svg2png.c" -o "$bin" $(pkg-config --cflags --libs SDL2_image)
fi
args=()
for f in "${files[@]}"; do
  name=$(echo "$f" | sed 's#.*assets/Images/##; s#/#_#g; s#\.svg$##')
  args+=("$f" "$out/$name.png")
done
"$bin" "${args[@]}"
echo "rendered ${#files[@]} picture(s) into $out"
