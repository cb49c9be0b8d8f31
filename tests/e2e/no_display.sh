#!/usr/bin/env bash
# The game started where there is no display (as over ssh) fails at once, as
# for any display failure: one line on stderr saying what failed, exit 1.
# Only SDL_VIDEODRIVER may choose a driver that needs no display. Every run
# has a time limit: a game that runs on without a window fails the test
# instead of hanging it.
set -u
QVK="$1"
BUILD="$3"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() { timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$QVK" --windowed --root "$BUILD" \
  >"$TMP/out" 2>"$TMP/err"; }

# Neither DISPLAY nor WAYLAND_DISPLAY.
run
code=$?
[ $code -ne 124 ] || fail "without a display the game ran on until killed"
[ $code -eq 1 ] || { cat "$TMP/err"; fail "without a display the exit code is $code, not 1"; }
grep -q "^QVK could not start: no display: .*DISPLAY" "$TMP/err" || { cat "$TMP/err"; fail "the cause is not on stderr"; }

# A display named that cannot be opened.
run DISPLAY=:87
code=$?
[ $code -ne 124 ] || fail "with a display that cannot be opened the game ran on until killed"
[ $code -eq 1 ] || { cat "$TMP/err"; fail "with a display that cannot be opened the exit code is $code, not 1"; }
grep -q "^QVK could not start: no display: " "$TMP/err" || { cat "$TMP/err"; fail "the cause is not on stderr"; }

# SDL_VIDEODRIVER still chooses a driver that needs no display: the game
# starts (and is stopped here by the time limit).
timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$QVK" --windowed --root "$BUILD" \
  >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 124 ] || { cat "$TMP/err"; fail "with SDL_VIDEODRIVER=dummy the game did not run (exit code $code)"; }

echo "ok"
