#!/usr/bin/env bash
# The editor's selection and fill end to end through the headless runner, on
# a map made for the purpose: a 3 x 3 block of cells with something in every
# layer (a coin, a platform, a prize box with its text, a breakable block) is
# selected with a Ctrl+Shift drag, copied with Ctrl+C, shown with Ctrl+V at
# another place and put there with a click; the sky is filled with the
# brush by a Ctrl+Shift right click and the fill taken back with Ctrl+Z; the
# map is saved through the browser and its text must be the map read plus
# the block at the new place, nothing else. Screenshots (the selection, the
# paste preview, the fill) go to the folder named by QVK_E2E_SHOTS when it
# is set.
set -u
. "$(dirname "$0")/lib/common.sh"

# 24 x 12 cells (the 1024 x 768 screen shows the top-left 16 x 12 of them
# with the camera at the map's corner: screen pixels are world pixels), the
# ground in rows 10 and 11, the start door at (2, 9).
W=24
H=12
# The block: columns 3..5, rows 2..4. PASTED=1 also puts it at 12..14, 5..7.
block() {
  local layer=$1 x=$2 y=$3
  [ $x -ge 3 ] && [ $x -le 5 ] && [ $y -ge 2 ] && [ $y -le 4 ] || return 0
  case $layer in
    back) c="0:$((20 + (x - 3) + 3 * (y - 2)))" ;;
    middle) c="1:$((x - 3 + 10 * (y - 2)))" ;;
    front) if [ $x -eq 4 ] && [ $y -eq 3 ]; then c="0:5"; fi ;;
    clip) case "$x,$y" in *,2) c=2 ;; 4,4) c=1 ;; 3,3) c=3 ;; esac ;;
    item) case "$x,$y" in 5,4) c=4 ;; 3,4) c=5 ;; esac ;;
  esac
}
PASTED=0
cell() {
  case $1 in
    middle) if [ $3 -eq 10 ]; then c="0:0"; elif [ $3 -eq 11 ]; then c="0:3"; fi ;;
    clip) if [ $3 -ge 10 ]; then c=2; fi ;;
    item) if [ "$2,$3" = 2,9 ]; then c=2; fi ;;
  esac
  block "$1" "$2" "$3"
  if [ $PASTED -eq 1 ]; then block "$1" $(($2 - 9)) $(($3 - 3)); fi
}
map_text() {
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.3 0.6 0.9"
  echo "texture 0 \\default\\ground.bmp"
  echo "texture 1 \\default\\blocks.bmp"
  map_layers $W $H cell
  echo "info 2 9 start"
  echo "info 5 4 redshroom"
  echo "info 3 4"
  if [ $PASTED -eq 1 ]; then
    echo "info 14 7 redshroom"
    echo "info 12 7"
  fi
}
map_text >"$TMP/e2esel.txt"
"$QVK_MAP" from-text "$TMP/e2esel.txt" "$TMP/root/default/e2esel.qgm" || fail "the test map could not be built"
PASTED=1
map_text >"$TMP/expected.txt"
"$QVK_MAP" from-text "$TMP/expected.txt" "$TMP/expected.qgm" || fail "the expected map could not be built"
mkdir -p "$TMP/root/maps"
ROOT_GAME=$(printf '%s' "$TMP/root" | tr '/' '\\')

# Cell (c, r) is under screen pixel (64c + 32, 64r + 32). Shift masks: 3 is
# Ctrl+Shift, 2 Ctrl. The fill's pixel (cell 15, 0) is sky before it.
cat >"$TMP/script.txt" <<SCRIPT
console map e2esel
frames 5
console EditMode -1
console SuspendControl 0
console QGMPath $ROOT_GAME\\maps
frames 1
mousemove 224 160
mousedown 224 160 1 3
mousemove 288 224 1 3
mousemove 352 288 1 3
mouseup 352 288 1 3
frames 2
shot $TMP/selection.bmp
press 67 2
press 86 2
mousemove 800 352
frames 2
shot $TMP/preview.bmp
mousedown 800 352 1
mouseup 800 352 1
frames 2
shot $TMP/pasted.bmp
pixel 992 32
mousemove 608 96
mousedown 608 96 2 3
mouseup 608 96 2 3
frames 2
pixel 992 32
shot $TMP/filled.bmp
press 90 2
frames 2
pixel 992 32
console ChangeMade
press 117
frames 1
mousemove 400 512
mousedown 400 512 1
mouseup 400 512 1
frames 1
$(for i in $(seq 1 20); do echo "press 8"; done)
type pasted
press 13
frames 2
console SaveWindowOn
SCRIPT
"$QVK" --headless --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
show() { cat "$TMP/out" "$TMP/err"; }
[ $code -eq 0 ] || { show; fail "exit code $code"; }

grep -q "^~ Copied 3 x 3 cells and 0 dudes.$" "$TMP/out" || { show; fail "Ctrl+C did not copy the 3 x 3 block"; }
pixels=($(grep "^pixel 992 32 " "$TMP/out" | awk '{ print $4 }'))
[ ${#pixels[@]} -eq 3 ] || { show; fail "expected three pixel lines"; }
[ "${pixels[1]}" != "${pixels[0]}" ] || fail "the fill changed nothing at the sky's pixel (${pixels[0]})"
[ "${pixels[2]}" = "${pixels[0]}" ] || fail "Ctrl+Z left the filled pixel at ${pixels[2]}, not ${pixels[0]}"
grep -q "^~ ChangeMade is True" "$TMP/out" || { show; fail "the paste made no change"; }
grep -q "^~ SaveWindowOn is False" "$TMP/out" || { show; fail "the save browser is still open"; }
[ -f "$TMP/root/maps/pasted.qgm" ] || { show; fail "nothing saved as maps/pasted.qgm"; }
"$QVK_MAP" to-text "$TMP/root/maps/pasted.qgm" >"$TMP/saved.txt" || fail "the saved map cannot be read"
"$QVK_MAP" to-text "$TMP/expected.qgm" >"$TMP/want.txt" || fail "the expected map cannot be read"
diff "$TMP/want.txt" "$TMP/saved.txt" >"$TMP/diff" || { cat "$TMP/diff"; fail "the saved map is not the map read with the block pasted at (12, 5)"; }

for shot in selection preview pasted filled; do
  [ -s "$TMP/$shot.bmp" ] || fail "no screenshot $shot"
  if [ -n "${QVK_E2E_SHOTS:-}" ]; then
    mkdir -p "$QVK_E2E_SHOTS" && cp "$TMP/$shot.bmp" "$QVK_E2E_SHOTS/selection-$shot.bmp"
  fi
done
echo "selection e2e passed"
