#!/usr/bin/env bash
# Alt+Enter in a window smaller than the screen: qvk-full-screen-check runs
# the game's SDL display under Xvfb (a 1920 x 1080 screen, no window
# manager) and checks that the whole picture is on the screen full screen,
# back in the window and full screen again. Skipped (exit 77) where Xvfb or
# ImageMagick's import is missing.
set -u
. "$(dirname "$0")/lib/common.sh"
CHECK="$BUILD/qvk-full-screen-check"
command -v xvfb-run >/dev/null && command -v import >/dev/null || { echo "skipped: no xvfb-run or import"; exit 77; }
[ -x "$CHECK" ] || fail "no $CHECK (build its target)"
# (Leaks the X and GL libraries keep at exit are not this test's business
# in a sanitizer build.)
env -u SDL_VIDEODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24" "$CHECK" "$TMP" >"$TMP/out" 2>&1 ||
  { cat "$TMP/out"; fail "the picture is cut"; }
cat "$TMP/out"
[ -n "${QVK_JOURNEY_SHOTS:-}" ] && cp "$TMP"/*.bmp "$QVK_JOURNEY_SHOTS"/ 2>/dev/null
echo "ok: the whole picture, full screen and in the window"
