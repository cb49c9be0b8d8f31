#!/usr/bin/env bash
# The level editor end to end through the headless runner, on a small map
# made for the purpose: the four panels opened with F1..F4 and the item
# notes with F12, the texture panel stepped to the first slot's sheet, a
# world-panel button lit under the pointer, a column added
# at the left and taken back with Ctrl+Z, a paint drag across three cells
# taken back and redone, a panel dragged by its caption. Mouse events are
# handled in the next frame, hence the "frames 1" after them. Screenshots are
# written to the folder named by QVK_E2E_SHOTS when it is set.
set -u
. "$(dirname "$0")/lib/common.sh"

# 20 x 12 cells, ground in rows 10 and 11; the start door at (2, 9), a pipe
# at (6, 9) and a monster cell at (12, 9), so that the notes show.
W=20
H=12
cell() {
  case $1 in
    middle) if [ $3 -eq 10 ]; then c="0:0"; elif [ $3 -eq 11 ]; then c="0:3"; fi ;;
    clip) if [ $3 -ge 10 ]; then c=2; fi ;;
    item) case "$2,$3" in 2,9) c=2 ;; 6,9) c=3 ;; 12,9) c=1 ;; esac ;;
  esac
}
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.2 0.2 0.2"
  echo "texture 0 \\default\\ground.bmp"
  echo "texture 1 \\default\\blocks.bmp"
  map_layers $W $H cell
  echo "info 2 9 start"
  echo "info 6 9 1level2"
  echo "info 12 9 pulvik"
} >"$TMP/e2eeditor.txt"
"$QVK_MAP" from-text "$TMP/e2eeditor.txt" "$TMP/root/default/e2eeditor.qgm" || fail "the test map could not be built"

cat >"$TMP/script.txt" <<SCRIPT
console map e2eeditor
frames 5
console EditMode -1
console SuspendControl 0
press 112
press 113
press 114
press 115
press 123
mousedown 588 658 1
mouseup 588 658 1
mousemove 812 322
frames 2
shot $TMP/panels.bmp
console X_MAX
console BGColorCode
mousedown 812 322 1
mouseup 812 322 1
frames 1
console X_MAX
console ChangeMade
press 90 2
console X_MAX
console ChangeMade
press 89 2
console X_MAX
press 90 2
mousedown 100 200 1
mousemove 164 200
mousemove 228 200
mousemove 292 200
mouseup 292 200 1
frames 1
console ChangeMade
frames 2
shot $TMP/paint.bmp
press 90 2
console ChangeMade
frames 2
shot $TMP/undone.bmp
press 89 2
console ChangeMade
mousemove 900 25
mousedown 900 25 1
mousemove 600 425 1
mouseup 600 425 1
mousemove 0 0
frames 2
shot $TMP/dragged.bmp
SCRIPT
"$QVK" --headless --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

value() { grep "^~ $1 is " "$TMP/out" | sed -n "$2p" | awk '{ print $4 }'; }
x0=$(value X_MAX 1)
[ "$(value X_MAX 2)" = $((x0 + 1)) ] || { cat "$TMP/out"; fail "no column added: $(value X_MAX 2)"; }
[ "$(value X_MAX 3)" = "$x0" ] || fail "Ctrl+Z left X_MAX at $(value X_MAX 3)"
[ "$(value X_MAX 4)" = $((x0 + 1)) ] || fail "Ctrl+Y left X_MAX at $(value X_MAX 4)"
[ "$(value BGColorCode 1)" = 1 ] || fail "the map's colour is not read as Night Smoke: $(value BGColorCode 1)"
[ "$(value ChangeMade 1)" = True ] || fail "adding a column is no change"
[ "$(value ChangeMade 2)" = False ] || fail "undone back to the map as read, ChangeMade is $(value ChangeMade 2)"
[ "$(value ChangeMade 3)" = True ] || fail "painting is no change"
[ "$(value ChangeMade 4)" = False ] || fail "the paint undone, ChangeMade is $(value ChangeMade 4)"
[ "$(value ChangeMade 5)" = True ] || fail "the paint redone, ChangeMade is $(value ChangeMade 5)"
cmp -s "$TMP/paint.bmp" "$TMP/undone.bmp" && fail "undoing the paint changed nothing on the screen"

for shot in panels paint undone dragged; do
  [ -s "$TMP/$shot.bmp" ] || fail "no screenshot $shot"
  if [ -n "${QVK_E2E_SHOTS:-}" ]; then
    mkdir -p "$QVK_E2E_SHOTS" && cp "$TMP/$shot.bmp" "$QVK_E2E_SHOTS/editor-$shot.bmp"
  fi
done
echo "editor e2e passed"
