#!/bin/sh
# The game as players get it: the Debian package is built, checked and unpacked, the
# install rules are run into a temporary root and undone, and each installed game is
# started headless from an unrelated folder, where it must find its assets and reach the map.
#   package.sh <build dir> <source dir>
set -u
BUILD="$1"
SRC="$2"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$WORK/elsewhere"
cat >"$WORK/elsewhere/map.txt" <<'SCRIPT'
wait-for BeginGame 6
wait 0.3
tap BeginGame
wait 0.5
expect-view MainView
SCRIPT
# Starts a game binary headless from the unrelated folder; extra arguments follow.
play() {
  bin="$1"
  shift
  (cd "$WORK/elsewhere" && "$bin" --headless --script map.txt "$@") >"$WORK/game.log" 2>&1
}

# ---- the package
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
deb=$(ls "$WORK"/out/vazurur_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no vazurur_*.deb was made"
depends=$(dpkg-deb -f "$deb" Depends)
for need in fonts-wqy-microhei libsdl2-2.0-0 libmpg123-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 \
  libcurl4 liblua5.4-0 libsodium23; do
  case "$depends" in *"$need"*) ;; *) fail "the package does not depend on $need ($depends)" ;; esac
done
# apt would install it: its control data is sound and every dependency can be had.
apt-get install -s "$deb" >"$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log"; fail "apt-get cannot install the package"; }
grep -q "^Inst vazurur " "$WORK/apt.log" || { cat "$WORK/apt.log"; fail "apt-get would not install vazurur"; }

dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x"
root="$WORK/root/usr"
desktop-file-validate "$root/share/applications/vazurur.desktop" || fail "the desktop entry does not validate"
grep -qx "Icon=vazurur" "$root/share/applications/vazurur.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$root/share/metainfo/org.vazurur.Vazurur.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log"; fail "the software-centre description does not validate"; }
# Each icon is a PNG of the size its folder says (width and height at bytes 16..23).
for n in 16 24 32 48 64 128 256 512; do
  png="$root/share/icons/hicolor/${n}x${n}/apps/vazurur.png"
  [ -f "$png" ] || fail "no $n x $n icon"
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done
[ -f "$root/share/icons/hicolor/scalable/apps/vazurur.svg" ] || fail "no scalable icon"
[ -L "$root/bin/vazurur" ] || fail "no vazurur among the commands"

play "$root/bin/vazurur" --data-dir "$WORK/data" || { cat "$WORK/game.log"; fail "the packaged game did not reach the map"; }
[ -s "$WORK/data/userDataKey" ] || fail "the packaged game saved nothing"

# Without --data-dir the record goes to the per-user data folder: $XDG_DATA_HOME when it
# is an absolute path, else ~/.local/share (an empty or relative one is ignored).
HOME="$WORK/home" XDG_DATA_HOME="" play "$root/bin/vazurur" || { cat "$WORK/game.log"; fail "run with HOME only"; }
[ -s "$WORK/home/.local/share/Vazurur/Vazurur/userDataKey" ] || fail "no record under ~/.local/share"
rm -rf "$WORK/home"
HOME="$WORK/home" XDG_DATA_HOME="relative/data" play "$root/bin/vazurur" || { cat "$WORK/game.log"; fail "run with a relative XDG_DATA_HOME"; }
[ -s "$WORK/home/.local/share/Vazurur/Vazurur/userDataKey" ] || fail "a relative XDG_DATA_HOME was not ignored"
[ ! -e "$WORK/elsewhere/relative" ] || fail "saved relative to the folder the game was started from"
HOME="$WORK/home" XDG_DATA_HOME="$WORK/xdg" play "$root/bin/vazurur" || { cat "$WORK/game.log"; fail "run with XDG_DATA_HOME"; }
[ -s "$WORK/xdg/Vazurur/Vazurur/userDataKey" ] || fail "no record under \$XDG_DATA_HOME"

# ---- make install / uninstall: DESTDIR in front of the default prefix. A component of its
# own keeps the developer's install_manifest.txt (what `make uninstall` reads) untouched.
dest="$WORK/dest"
manifest="$BUILD/install_manifest_Unspecified.txt"
DESTDIR="$dest" cmake --install "$BUILD" --prefix /usr/local --component Unspecified >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log"; fail "cmake --install"; }
play "$dest/usr/local/bin/vazurur" --data-dir "$WORK/data2" || { cat "$WORK/game.log"; fail "the installed game did not reach the map"; }
[ -f "$dest/usr/local/share/applications/vazurur.desktop" ] || fail "no desktop entry installed"
DESTDIR="$dest" cmake -DMANIFEST="$manifest" -P "$SRC/cmake/Uninstall.cmake" >"$WORK/uninstall.log" 2>&1 ||
  { cat "$WORK/uninstall.log"; fail "uninstall"; }
rm -f "$manifest"
left=$(find "$dest" ! -type d)
[ -z "$left" ] || fail "uninstall left: $left"
[ ! -e "$dest/usr/local/lib/vazurur" ] || fail "uninstall left the game's folder"

echo "package test: passed"
