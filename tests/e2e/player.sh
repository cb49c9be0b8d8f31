#!/usr/bin/env bash
# The player end to end, at 16 ms and at 63 ms frames: a small map made for
# the purpose is read with the console's "map" command and played with known
# key sequences through the headless runner; the runner's "dudes" lines and
# the console's variables show the player's position, kind, lives and coins
# after each part.
#  1. The (big) player starts at the door "start" above a one-cell well with a
#     pulvik in it, falls in and stomps it: the pulvik is knocked out and
#     bursts, the player stands at the bottom of the well.
#  2. Right and a short jump take it out of the well; walking on it takes
#     two coins and it falls into a wide pit, out of the map: one life less,
#     dead on the last row, the camera stays where it was.
#  3. Up raises it again, small, at "start": it falls into the empty well.
set -u
. "$(dirname "$0")/lib/common.sh"

# 24 x 12 cells. Row 10 is the floor, open at column 4 (the well, one row
# deep: row 11 is solid under it) and at columns 19..21 (the pit, open down
# out of the map). Coins (clip 3) at (10, 9) and (11, 8). The door "start"
# is at (4, 7), the pulvik's Monster cell at (4, 10).
W=24
H=12
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0 0 0"
  for layer in back middle front; do
    echo "layer $layer"
    for ((y = 0; y < H; y++)); do
      a=()
      for ((x = 0; x < W; x++)); do a+=("."); done
      echo "${a[@]}"
    done
  done
  echo "layer clip"
  for ((y = 0; y < H; y++)); do
    a=()
    for ((x = 0; x < W; x++)); do
      c="."
      if [ $y -eq 10 ] && [ $x -ne 4 ] && { [ $x -lt 19 ] || [ $x -gt 21 ]; }; then c=2; fi
      if [ $y -eq 11 ] && [ $x -eq 4 ]; then c=2; fi
      case "$x,$y" in 10,9 | 11,8) c=3 ;; esac
      a+=("$c")
    done
    echo "${a[@]}"
  done
  echo "layer item"
  for ((y = 0; y < H; y++)); do
    a=()
    for ((x = 0; x < W; x++)); do
      c="."
      case "$x,$y" in 4,7) c=2 ;; 4,10) c=1 ;; esac
      a+=("$c")
    done
    echo "${a[@]}"
  done
  echo "info 4 7 start"
  echo "info 4 10 pulvik"
} >"$TMP/e2eplayer.txt"
"$QVK_MAP" from-text "$TMP/e2eplayer.txt" "$TMP/root/default/e2eplayer.qgm" || fail "the test map could not be built"

play() {  # play FRAME-MS
  local ms=$1
  # The game's clock never advances more than 40 ms a frame: a part lasting
  # T ms of game time is T / min(ms, 40) frames.
  local step=$((ms < 40 ? ms : 40))
  f() { echo "frames $(($1 / step))"; }
  {
    echo "console map e2eplayer"
    echo "frames 5"
    echo "console map e2eplayer"
    echo "console SuspendControl False"
    echo "console nLives 3"
    echo "console nCoins 0"
    echo "dudes"
    f 1500
    echo "dudes"
    echo "console nDecals"
    # Out of the well to the right, then on into the pit.
    echo "keydown 39"
    echo "keydown 32"
    f 300
    echo "keyup 32"
    f 3000
    echo "keyup 39"
    f 500
    echo "dudes"
    echo "console nLives"
    echo "console nCoins"
    echo "console LockCamera"
    # Up raises the dead player at the start.
    echo "keydown 38"
    f 200
    echo "keyup 38"
    f 1500
    echo "dudes"
    echo "console nLives"
    echo "console LockCamera"
  } >"$TMP/script$ms.txt"
  "$QVK" --headless --frame-ms "$ms" --script "$TMP/script$ms.txt" --root "$TMP/root" >"$TMP/out$ms" 2>"$TMP/err$ms"
  local code=$?
  [ $code -eq 0 ] || { cat "$TMP/out$ms" "$TMP/err$ms"; fail "$ms ms: exit code $code"; }
}

# Fields of a dudes line: dude I kind K X Y FineX FineY Speed Fall.
kinds() { awk '{ printf "%s ", $4 }' "$1"; }
check() {  # check FILE AWK-CONDITION WHAT: every line of FILE meets the condition
  awk '{ n++; if (!('"$2"')) bad = 1 } END { exit !(n > 0 && !bad) }' "$1" || { cat "$1"; fail "$ms ms: $3"; }
}
# The console's answers to the variable reads, in the order they were read.
reads() { grep -E '^~ [A-Za-z]+ is ' "$TMP/out$ms" | sed 's/^~ //' | tr '\n' ';'; }

for ms in 16 63; do
  play $ms
  awk -v dir="$TMP" -v ms="$ms" '/^dude /{ if ($2 == 0) n++; print > (dir "/dudes" ms "_" n) }' "$TMP/out$ms"
  for n in 1 2 3 4; do
    [ -s "$TMP/dudes${ms}_$n" ] || { cat "$TMP/out$ms"; fail "$ms ms: dudes listing $n missing"; }
  done
  # 1. After the load: the big player at the start door's row minus one,
  #    the pulvik in the well.
  [ "$(kinds "$TMP/dudes${ms}_1")" = "0 1 " ] || { cat "$TMP/dudes${ms}_1"; fail "$ms ms: dudes at load"; }
  check "$TMP/dudes${ms}_1" '$2 != 0 || ($5 == 4 && $6 == 6 && $7 == 0 && $8 == 0)' "the player is not at the start"
  check "$TMP/dudes${ms}_1" '$2 != 1 || ($5 == 4 && $6 == 10)' "the pulvik is not in the well"
  # The fall into the well stomped the pulvik: it burst (nothing is left of
  # it but its marks), and the player stands at the bottom of the well.
  [ "$(kinds "$TMP/dudes${ms}_2")" = "0 " ] || { cat "$TMP/dudes${ms}_2"; fail "$ms ms: the pulvik is still there"; }
  check "$TMP/dudes${ms}_2" '$4 == 0 && $5 == 4 && $6 == 9 && $8 == 0' "the player is not standing in the well"
  # 2. Out of the well, over the coins, into the pit: dead on the last row.
  check "$TMP/dudes${ms}_3" '$4 == 6 && $5 >= 19 && $5 <= 21 && $6 == 11 && $8 == 0' "the player did not die in the pit"
  # 3. Risen again, small, at the start: fallen into the empty well.
  check "$TMP/dudes${ms}_4" '$4 == 3 && $5 == 4 && $6 == 10 && $8 == 0' "the player did not rise at the start"
  expected="nDecals is 3;nLives is 2;nCoins is 2;LockCamera is True;nLives is 2;LockCamera is False;"
  got=$(reads)
  # The burst leaves at least its own mark; how many drops have landed
  # depends on the frame rate.
  got_rest=$(echo "$got" | sed 's/^nDecals is [1-9][0-9]*;//')
  [ "$got_rest" = "${expected#nDecals is 3;}" ] && [ "$got" != "$got_rest" ] ||
    { cat "$TMP/out$ms"; fail "$ms ms: variables: $got"; }
done
echo "ok"
