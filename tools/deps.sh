#!/bin/sh
# Installs the Debian packages the game needs, but only those that are missing.
set -e
PACKAGES="cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-wqy-microhei
libmpg123-dev libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev liblua5.4-dev libsodium-dev
libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xauth x11-utils imagemagick clang-format
dpkg-dev desktop-file-utils appstream clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
