#!/usr/bin/env bash
# qvk-map render end to end: a small map made for the purpose (a pure blue
# background, a door and a monster marked) drawn whole and shrunk; the
# picture's size and its pixels read from the BMP; bad arguments and a
# missing map.
set -u
. "$(dirname "$0")/lib/common.sh"

# 20 x 14 cells (wider and higher than one screen), nothing drawn in them:
# the background colour shows everywhere but at the marks. The door
# "start" is at (2, 3), the monster at (18, 12).
W=20
H=14
cell() {
  if [ $1 = item ]; then
    case "$2,$3" in 2,3) c=2 ;; 18,12) c=1 ;; esac
  fi
}
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0 0 1"
  map_layers $W $H cell
  echo "info 2 3 start"
  echo "info 18 12 pulvik"
} >"$TMP/render.txt"
"$QVK_MAP" from-text "$TMP/render.txt" "$TMP/root/default/render.qgm" || fail "the test map could not be built"

# The 24-bit BMP's width, height, and pixel (x, y) as "R G B" (rows are
# stored bottom up, each padded to four bytes).
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
size() { echo "$(u32 "$1" 18)x$(u32 "$1" 22)"; }
pixel() {  # pixel FILE X Y
  local w h row
  w=$(u32 "$1" 18)
  h=$(u32 "$1" 22)
  row=$(((w * 3 + 3) / 4 * 4))
  od -An -tu1 -j $((54 + (h - 1 - $3) * row + 3 * $2)) -N3 "$1" | awk '{ print $3, $2, $1 }'
}
check() {  # check FILE X Y "R G B" WHAT
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is '$got', not '$4'"
}

"$QVK_MAP" render "$TMP/root/default/render.qgm" "$TMP/full.bmp" --root "$TMP/root" >"$TMP/out" 2>&1 ||
  { cat "$TMP/out"; fail "render exits with $?"; }
grep -qx "rendered 20x14 cells as 1280x896" "$TMP/out" || { cat "$TMP/out"; fail "render's report"; }
[ "$(size "$TMP/full.bmp")" = "1280x896" ] || fail "the whole map is $(size "$TMP/full.bmp")"
# The background (pure blue) in every screen the picture was made of.
for xy in "5 5" "1100 100" "100 800" "1270 880" "640 448"; do
  check "$TMP/full.bmp" $xy "0 0 255" "background"
done
# The door's frame (green) round cell (2, 3), the monster's (red) round
# (18, 12), which lies in the last screen to the right and below.
check "$TMP/full.bmp" 128 $((3 * 64 + 40)) "41 255 41" "the door's frame"
check "$TMP/full.bmp" $((2 * 64 + 63)) $((3 * 64 + 40)) "41 255 41" "the door's frame, right"
check "$TMP/full.bmp" $((2 * 64 + 64)) $((3 * 64 + 40)) "0 0 255" "beside the door's frame"
check "$TMP/full.bmp" $((18 * 64 + 30)) $((12 * 64 + 63)) "255 40 41" "the monster's frame"

"$QVK_MAP" render "$TMP/root/default/render.qgm" "$TMP/small.bmp" --shrink 4 --root "$TMP/root" >/dev/null ||
  fail "render --shrink exits with $?"
[ "$(size "$TMP/small.bmp")" = "320x224" ] || fail "the shrunk map is $(size "$TMP/small.bmp")"
check "$TMP/small.bmp" 100 100 "0 0 255" "shrunk background"

# Errors: a missing map (exit 1, named), a file that is no map, a shrink the tool does not make and
# a missing argument (usage, exit 2).
"$QVK_MAP" render "$TMP/none.qgm" "$TMP/x.bmp" --root "$TMP/root" >"$TMP/out" 2>&1
[ $? -eq 1 ] && grep -q "none.qgm" "$TMP/out" || { cat "$TMP/out"; fail "a missing map"; }
echo "not a map" >"$TMP/root/default/bad.qgm"
"$QVK_MAP" render "$TMP/root/default/bad.qgm" "$TMP/x.bmp" --root "$TMP/root" >"$TMP/out" 2>&1
[ $? -eq 1 ] && grep -q "cannot load" "$TMP/out" || { cat "$TMP/out"; fail "a file that is not a map"; }
for args in "--shrink 3" "--shrink" "--frobnicate 1"; do
  # shellcheck disable=SC2086
  "$QVK_MAP" render "$TMP/root/default/render.qgm" "$TMP/x.bmp" $args >"$TMP/out" 2>&1
  [ $? -eq 2 ] || fail "'render ... $args' must exit with 2"
done
"$QVK_MAP" render "$TMP/root/default/render.qgm" >/dev/null 2>&1
[ $? -eq 2 ] || fail "render without OUT must exit with 2"
[ ! -e "$TMP/x.bmp" ] || fail "a refused render wrote a picture"
echo "ok"
