#!/usr/bin/env bash
# The dudes end to end: a small map made for the purpose is read with the
# console's "map" command; its Monster cells come to life (a chain with its
# links, walkers; texts that name no kind make nothing), and after some
# frames the runner's "dudes" lines show the walkers standing on their
# floors, the ledge-turning walker still on its block, the chain's head
# within its length of the anchor, and a walker that walked off the map gone.
set -u
. "$(dirname "$0")/lib/common.sh"

# 24 x 12 cells. Row 10 is the floor, open at columns 15 and 16 (a pit
# down out of the map), with walls on it at columns 1 and 13; a block at
# columns 10..14 of row 6. Monsters (column, row): greentessle (3, 9),
# a chain anchored at (4, 3), pulvik (6, 9), redtessle (12, 5) on the
# block, a greentessle (18, 9) walking into the pit, and three texts that
# name no kind. The player starts at the door "start" in column 0, behind
# the wall, out of everyone's way.
W=24
H=12
row() { echo "$*"; }
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0 0 0"
  for layer in back middle front; do
    echo "layer $layer"
    for ((y = 0; y < H; y++)); do
      a=()
      for ((x = 0; x < W; x++)); do a+=("."); done
      row "${a[@]}"
    done
  done
  echo "layer clip"
  for ((y = 0; y < H; y++)); do
    a=()
    for ((x = 0; x < W; x++)); do
      c="."
      if [ $y -eq 10 ] && [ $x -ne 15 ] && [ $x -ne 16 ]; then c=2; fi
      if [ $y -eq 9 ] && { [ $x -eq 1 ] || [ $x -eq 13 ]; }; then c=2; fi
      if [ $y -eq 6 ] && [ $x -ge 10 ] && [ $x -le 14 ]; then c=2; fi
      a+=("$c")
    done
    row "${a[@]}"
  done
  echo "layer item"
  for ((y = 0; y < H; y++)); do
    a=()
    for ((x = 0; x < W; x++)); do
      c="."
      case "$x,$y" in 3,9 | 4,3 | 6,9 | 12,5 | 18,9 | 9,1 | 10,1 | 11,1) c=1 ;; 0,9) c=2 ;; esac
      a+=("$c")
    done
    row "${a[@]}"
  done
  echo "info 0 9 start"
  echo "info 3 9 greentessle"
  echo "info 4 3 21"
  echo "info 6 9 pulvik"
  echo "info 12 5 REDTESSLE"
  echo "info 18 9 7"
  echo "info 9 1 goomba"
  echo "info 10 1 31"
  echo "info 11 1 -4"
} >"$TMP/e2edudes.txt"
"$QVK_MAP" from-text "$TMP/e2edudes.txt" "$TMP/root/default/e2edudes.qgm" || fail "the test map could not be built"

# The map is read twice: the second time the camera has settled on it, so
# every Monster cell is within reach of the forced creation at load.
cat >"$TMP/script.txt" <<'SCRIPT'
console map e2edudes
frames 5
console map e2edudes
dudes
frames 200
dudes
SCRIPT
"$QVK" --headless --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

# The two "dudes" listings.
awk '/^dude /{ if ($2 == 0) n++; print > ("'"$TMP"'/dudes" n) }' "$TMP/out"
[ -s "$TMP/dudes1" ] && [ -s "$TMP/dudes2" ] || { cat "$TMP/out"; fail "no dudes listings"; }

# Right after the load, in the map's column order: the chain's four links
# come just before their head, one row above the anchor.
kinds() { awk '{ printf "%s ", $4 }' "$1"; }
[ "$(kinds "$TMP/dudes1")" = "0 7 22 22 22 22 21 1 8 7 " ] ||
  { cat "$TMP/dudes1"; fail "dudes at load: $(kinds "$TMP/dudes1")"; }
awk '$2 >= 2 && $2 <= 6 && ($5 != 4 || $6 != 2) { bad = 1 } END { exit bad }' "$TMP/dudes1" ||
  { cat "$TMP/dudes1"; fail "the chain is not at its anchor, one row up"; }

# After 200 frames the greentessle of the pit has fallen out of the map; the
# others are alive in the same order.
[ "$(kinds "$TMP/dudes2")" = "0 7 22 22 22 22 21 1 8 " ] ||
  { cat "$TMP/dudes2"; fail "dudes later: $(kinds "$TMP/dudes2")"; }
# Fields: dude I kind K X Y FineX FineY Speed Fall.
check() {  # check INDEX AWK-CONDITION WHAT
  awk -v i="$1" '$2 == i { found = 1; if (!('"$2"')) bad = 1 } END { exit !(found && !bad) }' "$TMP/dudes2" ||
    { cat "$TMP/dudes2"; fail "$3"; }
}
# The walkers stand on the floor between the walls (their bodies between
# pixels 128 and 832).
between='$6 == 9 && $8 == 0 && $5 * 64 + $7 + 10 >= 128 && $5 * 64 + $7 + 54 <= 832'
check 1 "$between" "the greentessle is not on the floor between the walls"
check 7 "$between" "the pulvik is not on the floor between the walls"
# The ledge-turning walker is still on its block (columns 10..14 of row 6),
# give or take one step.
on_block='$6 == 5 && $8 == 0 && $5 * 64 + $7 + 10 >= 640 - 7 && $5 * 64 + $7 + 54 <= 960 + 7'
check 8 "$on_block" "the redtessle left its block"
# The head is within 200 pixels of its anchor's corner (4 * 64, 3 * 64).
check 6 '($5 * 64 + $7 - 256) ^ 2 + ($6 * 64 + $8 - 192) ^ 2 <= 200 ^ 2 + 0.001' "the chain's head is beyond its length"
echo "ok"
