#!/bin/sh
# Real-window smoke test: start the game in a window on a virtual screen, click through
# the loading screen like a player, and check that the map is what the window shows.
set -u
GAME="$1"
WORK=$(mktemp -d)
trap 'kill $GAME_PID $XVFB_PID 2>/dev/null; rm -rf "$WORK"' EXIT

# A free display number.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x1100x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$n"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$WORK/data" --window 540x960 >"$WORK/game.log" 2>&1 &
GAME_PID=$!

# A busy machine (other builds beside the tests) can take its time to show the window.
WID=$(timeout 45 xdotool search --sync --name '^Vazurur$' | head -n 1)
if [ -z "$WID" ]; then
  echo "FAIL: no window titled Vazurur"; cat "$WORK/game.log"; exit 1
fi

# The desktop shows the game's icon for its window: 128 x 128 pixels of it.
icon=$(xprop -id "$WID" -notype -f _NET_WM_ICON 32c ' = $0, $1' _NET_WM_ICON 2>/dev/null)
case "$icon" in
  "_NET_WM_ICON = 128, 128") ;;
  *) echo "FAIL: the window has no icon of 128 x 128 ($icon)"; exit 1 ;;
esac

# Colour of one window pixel as "r g b".
pixel() {
  import -window "$WID" "$WORK/shot.png" 2>/dev/null
  convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
is_orange() { set -- $1; [ "$1" -gt 200 ] && [ "$2" -gt 100 ] && [ "$2" -lt 200 ] && [ "$3" -lt 90 ]; }
is_green() { set -- $1; [ "$1" -lt 120 ] && [ "$2" -gt 150 ] && [ "$3" -lt 140 ]; }

# Polls until the pixel passes the colour test $1, for at most $4 tenths of a second; a
# loaded machine starts and draws slower, so fixed sleeps would fail on it.
wait_colour() {
  for _ in $(seq "$4"); do
    c=$(pixel "$2" "$3")
    "$1" "$c" && return 0
    sleep 0.1
  done
  return 1
}

# The bar fills in 3 s, then the green start button bounces in at canvas (540, 1480): window (270, 740).
if ! wait_colour is_green 270 740 300; then
  echo "FAIL: the loading screen's start button never appeared (pixel $c)"
  cp "$WORK/shot.png" /tmp/vazurur-smoke-fail.png 2>/dev/null
  cat "$WORK/game.log"
  exit 1
fi
sleep 0.6   # let the bounce settle so the click lands on the button
xdotool mousemove --window "$WID" 270 740 click 1
# The map's orange "continue" button, canvas (540, 1730): window (270, 865).
if ! wait_colour is_orange 270 862 150; then
  echo "FAIL: after the start button the map's continue button is not there (pixel $c)"
  cp "$WORK/shot.png" /tmp/vazurur-smoke-fail.png 2>/dev/null
  cat "$WORK/game.log"
  exit 1
fi
# The settings window over the map, canvas (970, 100): window (485, 50). Its mask is
# see-through: the continue button still shows through it, darkened, not blacked out.
xdotool mousemove --window "$WID" 485 50 click 1
sleep 1.2
c=$(pixel 270 862)
set -- $c
if [ "$1" -lt 50 ]; then
  echo "FAIL: the window mask hides the map instead of dimming it (pixel $c)"
  cp "$WORK/shot.png" /tmp/vazurur-smoke-fail.png 2>/dev/null
  exit 1
fi
if ! kill -0 "$GAME_PID" 2>/dev/null; then echo "FAIL: the game quit"; exit 1; fi

# The back key: Esc closes the settings (the continue button bright again), then on the map
# asks before quitting (its green stay button, canvas (740, 1245): window (370, 622)).
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key Escape
if ! wait_colour is_orange 270 862 50; then
  echo "FAIL: Esc did not close the settings (pixel $c)"
  cp "$WORK/shot.png" /tmp/vazurur-smoke-fail.png 2>/dev/null
  exit 1
fi
xdotool key Escape
if ! wait_colour is_green 370 622 50; then
  echo "FAIL: Esc on the map did not ask whether to quit (pixel $c)"
  cp "$WORK/shot.png" /tmp/vazurur-smoke-fail.png 2>/dev/null
  exit 1
fi
# Its quit button, canvas (340, 1245): window (170, 622), ends the game normally.
xdotool mousemove --window "$WID" 170 622 click 1
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then echo "FAIL: the quit button did not end the game"; exit 1; fi
wait "$GAME_PID"
status=$?
if [ "$status" -ne 0 ]; then echo "FAIL: the game ended with exit code $status"; cat "$WORK/game.log"; exit 1; fi
echo "window smoke test: 1 passed, 0 failed"
