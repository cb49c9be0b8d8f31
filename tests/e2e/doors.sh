#!/usr/bin/env bash
# Game flow, doors and pipes end to end through the headless runner:
#  1. From the title, a key opens the menu and START enters the world map at
#     its door "start"; Right walks to the next door (level1's entrance) and
#     Enter slides into level1: out, a second of black with the caption,
#     then in. Screenshots of the world map and of the black screen.
#  2. Two small maps made here: a door within the map, a door into the other
#     map, and in that one pipes entered by Down, Right, Up and Left, each
#     to an exit pipe of another kind; the last leads back into the first
#     map.
#  3. Esc, EDIT and leaving the editor return to the title.
# The runner's "dudes" lines and the console's variables show where the
# player is and what is loaded after each part. The screenshots are kept in
# $QVK_E2E_SHOTS when that names a folder.
set -u
. "$(dirname "$0")/lib/common.sh"

# mkmap W H FLOOR-ROW "X,Y,CLIP ..." "X,Y,ITEM,TEXT" ...: a map in the text
# form with a solid floor row, extra clip cells and item cells.
mkmap() {
  local W=$1 H=$2 FLOOR=$3 CLIPS=$4 c x y v text
  shift 4
  declare -A clip item
  local infos=()
  for c in $CLIPS; do IFS=, read -r x y v <<<"$c"; clip[$x,$y]=$v; done
  for c in "$@"; do
    IFS=, read -r x y v text <<<"$c"
    item[$x,$y]=$v
    infos+=("info $x $y $text")
  done
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.2 0.3 0.5"
  for layer in back middle front; do
    echo "layer $layer"
    for ((y = 0; y < H; y++)); do
      a=(); for ((x = 0; x < W; x++)); do a+=("."); done; echo "${a[@]}"
    done
  done
  echo "layer clip"
  for ((y = 0; y < H; y++)); do
    a=()
    for ((x = 0; x < W; x++)); do
      v=.; [ $y -eq $FLOOR ] && v=2
      [ -n "${clip[$x,$y]:-}" ] && v=${clip[$x,$y]}
      a+=("$v")
    done
    echo "${a[@]}"
  done
  echo "layer item"
  for ((y = 0; y < H; y++)); do
    a=(); for ((x = 0; x < W; x++)); do a+=("${item[$x,$y]:-.}"); done; echo "${a[@]}"
  done
  printf '%s\n' "${infos[@]}"
}

# e2edoors, 40 x 14, floor on row 12: "start" leads to "far" in the same
# map; "out" into e2edoors2; the pipe "back" (opening upwards) is where the
# last pipe of e2edoors2 comes out.
mkmap 40 14 12 "" \
  "2,11,2,start,far" "8,11,2,far" "12,11,2,out,default\\e2edoors2:arrive" "26,12,3,back" \
  >"$TMP/e2edoors.txt"
# e2edoors2: the doors s1..s4 are places to stand near the pipes:
#   (6,12)  "dn" in the floor, entered with Down, to "1x";
#   (16,11) "1r", entered with Right from the cell to its left, to "2x";
#   (22,11) "2u", entered with Up standing in it, to "3x";
#   (29,11) "3l", entered with Left standing in it, to "back" in e2edoors.
# Exits: "1x" (11,11) lets the player out moving left, "2x" (34,8) moving
# down, "3x" (38,11) moving right. Solid cells are the pipes' bodies.
mkmap 40 14 12 "12,11,2 17,11,2 34,7,2 37,11,2" \
  "3,11,2,arrive" \
  "6,11,2,s1" "6,12,3,dn,1x" \
  "15,11,2,s2" "16,11,3,1r,2x" \
  "21,11,2,s3" "22,11,3,2u,3x" \
  "28,11,2,s4" "29,11,3,3l,default\\e2edoors:back" \
  "11,11,3,1x" "34,8,3,2x" "38,11,3,3x" \
  >"$TMP/e2edoors2.txt"
for m in e2edoors e2edoors2; do
  "$QVK_MAP" from-text "$TMP/$m.txt" "$TMP/root/default/$m.qgm" || fail "the test map $m could not be built"
done

# A short walk to the right: the player stops again within the next cell.
step() { echo "keydown 39"; echo "frames $1"; echo "keyup 39"; echo "frames 40"; }

{
  echo "frames 10"
  # 1. Title, menu, START.
  echo "press 13"
  echo "frames 2"
  echo "press 13"
  echo "frames 10"
  echo "console OverMap"
  echo "console MapName"
  echo "dudes"
  echo "shot $TMP/overmap.bmp"
  echo "press 39"
  echo "frames 60"
  echo "dudes"
  echo "press 13"
  echo "frames 20"
  echo "console ControlRedirectedTo"
  # The slide takes no keys.
  echo "press 27"
  echo "frames 20"
  echo "console SlideAway"
  echo "shot $TMP/caption.bmp"
  echo "frames 200"
  echo "console SlideAway"
  echo "console MapName"
  echo "console OverMap"
  # 2. The door maps.
  echo "console map e2edoors"
  echo "frames 20"
  echo "press 38"
  echo "frames 20"
  echo "dudes"
  echo "console locate out"
  echo "frames 20"
  echo "press 38"
  echo "frames 20"
  echo "console MapName"
  echo "dudes"
  # Down.
  echo "console locate s1"
  step 4
  echo "press 40"
  echo "frames 200"
  echo "console AntiGimbo"
  echo "dudes"
  # Right.
  echo "console locate s2"
  step 4
  echo "press 39"
  echo "frames 200"
  echo "console AntiGimbo"
  echo "dudes"
  # Up.
  echo "console locate s3"
  step 12
  echo "dudes"
  echo "press 38"
  echo "frames 200"
  echo "console AntiGimbo"
  echo "dudes"
  # Left, into the first map.
  echo "console locate s4"
  step 12
  echo "dudes"
  echo "press 37"
  echo "frames 200"
  echo "console AntiGimbo"
  echo "console MapName"
  echo "dudes"
  # 3. Esc, EDIT, Esc and Enter: the title.
  echo "press 27"
  echo "frames 2"
  echo "console SelectedSlot 4"
  echo "press 13"
  echo "frames 10"
  echo "console EditMode"
  echo "press 27"
  echo "frames 2"
  echo "press 13"
  echo "frames 10"
  echo "console MapName"
  echo "console ControlRedirectedTo"
  echo "console EditMode"
  echo "console HUDon"
} >"$TMP/script.txt"
"$QVK" --headless --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

# The dudes lines of the player, one per listing: kind X Y (FineX FineY).
players=$(awk '/^dude 0 /{ printf "%s %s %s;", $4, $5, $6 }' "$TMP/out")
expected="3 1 9;3 4 9;3 8 11;3 3 11;3 10 11;3 34 11;3 22 11;3 38 11;3 29 11;3 26 11;"
[ "$players" = "$expected" ] || { cat "$TMP/out"; fail "player positions: $players"; }
# The standing places before Up and Left are inside the pipe cell, away
# from its edges.
awk '/^dude 0 / { n++; if ((n == 7 || n == 9) && !($7 > 5 && $7 < 59)) bad = 1 } END { exit bad }' "$TMP/out" ||
  fail "the player did not stand inside the pipe cell"

reads=$(grep -E '^~ [A-Za-z]+ is ' "$TMP/out" | sed 's/^~ //' | tr '\n' ';')
expected="OverMap is True;MapName is overmap.qgm;ControlRedirectedTo is SLIDESCREEN;SlideAway is 2;"
expected+="SlideAway is 0;MapName is level1.qgm;OverMap is False;"
expected+="MapName is e2edoors2.qgm;"
expected+="AntiGimbo is False;AntiGimbo is False;AntiGimbo is False;AntiGimbo is False;MapName is e2edoors.qgm;"
expected+="EditMode is True;MapName is title.qgm;ControlRedirectedTo is JUSTSTARTED;EditMode is False;HUDon is False;"
[ "$reads" = "$expected" ] || { cat "$TMP/out"; fail "variables: $reads"; }
grep -q "Successfully loaded 'level1.qgm'" "$TMP/out" || fail "level1 was not loaded"

if [ -n "${QVK_E2E_SHOTS:-}" ] && [ -d "$QVK_E2E_SHOTS" ]; then
  cp "$TMP/overmap.bmp" "$TMP/caption.bmp" "$QVK_E2E_SHOTS/"
fi
[ -s "$TMP/overmap.bmp" ] && [ -s "$TMP/caption.bmp" ] || fail "no screenshots"
echo "ok"
