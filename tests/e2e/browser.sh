#!/usr/bin/env bash
# The editor's file browser end to end through the headless runner: a map
# saved through the save browser into a folder of the game, compared with
# the map it was read from; an edit, the load browser (after declining to
# save), the saved map picked by a double click and loaded back, compared
# again by saving it once more; a bitmap loaded through the texture loader
# into the first free slot. Screenshots of the three modes are written to
# the folder named by QVK_E2E_SHOTS when it is set.
set -u
. "$(dirname "$0")/lib/common.sh"

# 16 x 10 cells, ground in rows 8 and 9, the start door at (2, 7), a monster
# cell with its text at (9, 7).
W=16
H=10
cell() {
  case $1 in
    middle) if [ $3 -ge 8 ]; then c="0:0"; fi ;;
    clip) if [ $3 -ge 8 ]; then c=2; fi ;;
    item) case "$2,$3" in 2,7) c=2 ;; 9,7) c=1 ;; esac ;;
  esac
}
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.3 0.5 0.7"
  echo "texture 0 \\default\\ground.bmp"
  map_layers $W $H cell
  echo "info 2 7 start"
  echo "info 9 7 pulvik"
} >"$TMP/e2ebrowser.txt"
"$QVK_MAP" from-text "$TMP/e2ebrowser.txt" "$TMP/root/default/e2ebrowser.qgm" || fail "the test map could not be built"
mkdir -p "$TMP/root/maps/old" "$TMP/root/art"
cp "$TMP/root/default/e2ebrowser.qgm" "$TMP/root/maps/other.qgm"
cp "$TMP/root/default/ground.bmp" "$TMP/root/art/brick.bmp" || fail "no ground.bmp in the content"

# The game's names for the folders (backslashes).
ROOT_GAME=$(printf '%s' "$TMP/root" | tr '/' '\\')

# The 1024 x 768 screen puts the browser's window at (312, 234): the file
# list's rows (18 pixels) start at (516, 294), the name box at (320, 502),
# OK at (596, 502). A notice ("File Saved.") takes the clicks until it has
# gone: 12 animation steps, one every 4 frames here.
cat >"$TMP/script.txt" <<SCRIPT
console map e2ebrowser
frames 5
console EditMode -1
console SuspendControl 0
console QGMPath $ROOT_GAME\\maps
press 117
frames 1
mousemove 400 512
mousedown 400 512 1
mouseup 400 512 1
frames 1
$(for i in $(seq 1 20); do echo "press 8"; done)
type saved
frames 3
shot $TMP/save.bmp
press 13
frames 1
console SaveWindowOn
console ChangeMade
console QGMPath
frames 60
mousedown 100 200 1
mouseup 100 200 1
frames 1
console ChangeMade
press 118
frames 1
press 78
frames 1
console LoadWindowOn
mousemove 560 321
mousedown 560 321 1
mouseup 560 321 1
frames 1
dblclick
frames 3
console fName
shot $TMP/load.bmp
mousedown 610 512 1
mouseup 610 512 1
frames 1
console LoadWindowOn
console MapName
console ChangeMade
press 117
frames 1
mousedown 400 512 1
mouseup 400 512 1
$(for i in $(seq 1 20); do echo "press 8"; done)
type again
press 13
frames 60
console BMPPath $ROOT_GAME\\art
press 112
frames 1
mousedown 548 658 1
mouseup 548 658 1
frames 1
console SurfaceLoaderOn
mousemove 560 303
mousedown 560 303 1
mouseup 560 303 1
frames 3
shot $TMP/texture.bmp
mousedown 610 512 1
mouseup 610 512 1
frames 1
mousedown 610 512 1
mouseup 610 512 1
frames 1
console SurfaceLoaderOn
console TexFile
console MessageInfo
SCRIPT
"$QVK" --headless --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

value() { grep "^~ $1 is " "$TMP/out" | sed -n "$2p" | sed "s/^~ $1 is //"; }
show() { cat "$TMP/out"; }
[ -f "$TMP/root/maps/saved.qgm" ] || { show; fail "the save browser wrote no maps/saved.qgm"; }
[ "$(value SaveWindowOn 1)" = False ] || { show; fail "the save browser is still open after saving"; }
[ "$(value ChangeMade 1)" = False ] || fail "ChangeMade after saving: $(value ChangeMade 1)"
[ "$(value QGMPath 1)" = "$ROOT_GAME\\maps" ] || fail "QGMPath after saving: $(value QGMPath 1)"
"$QVK_MAP" to-text "$TMP/root/default/e2ebrowser.qgm" >"$TMP/original.txt" || fail "the original map cannot be read"
"$QVK_MAP" to-text "$TMP/root/maps/saved.qgm" >"$TMP/saved.txt" || fail "the saved map cannot be read"
diff "$TMP/original.txt" "$TMP/saved.txt" >/dev/null || fail "the map saved through the browser differs from the one read"

[ "$(value ChangeMade 2)" = True ] || { show; fail "the click painted nothing"; }
[ "$(value LoadWindowOn 1)" = True ] || { show; fail "the load browser did not open after No"; }
[ "$(value fName 1)" = saved.qgm ] || { show; fail "the double click named $(value fName 1)"; }
[ "$(value LoadWindowOn 2)" = False ] || { show; fail "OK did not load"; }
[ "$(value MapName 1)" = saved.qgm ] || fail "MapName after loading: $(value MapName 1)"
[ "$(value ChangeMade 3)" = False ] || fail "ChangeMade after loading: $(value ChangeMade 3)"
[ -f "$TMP/root/maps/again.qgm" ] || { show; fail "the second save wrote no maps/again.qgm"; }
"$QVK_MAP" to-text "$TMP/root/maps/again.qgm" >"$TMP/again.txt" || fail "the map saved again cannot be read"
diff "$TMP/saved.txt" "$TMP/again.txt" >/dev/null || fail "the map loaded back and saved again differs: the edit was not dropped"
[ -f "$TMP/root/maps/other.qgm" ] && cmp -s "$TMP/root/maps/other.qgm" "$TMP/root/default/e2ebrowser.qgm" ||
  fail "a map the browser was not asked to write changed"

[ "$(value SurfaceLoaderOn 1)" = True ] || { show; fail "the texture loader did not open"; }
[ "$(value SurfaceLoaderOn 2)" = False ] || { show; fail "the texture loader is still open"; }
[ "$(value TexFile 1)" = 1 ] || { show; fail "the bitmap went to slot $(value TexFile 1), not the first free one"; }

for shot in save load texture; do
  [ -s "$TMP/$shot.bmp" ] || fail "no screenshot $shot"
  if [ -n "${QVK_E2E_SHOTS:-}" ]; then
    mkdir -p "$QVK_E2E_SHOTS" && cp "$TMP/$shot.bmp" "$QVK_E2E_SHOTS/browser-$shot.bmp"
  fi
done
echo "browser e2e passed"
