#!/usr/bin/env bash
# Items and effects end to end, played through the headless runner on a
# small map made for the purpose: the player (big at the start) jumps into a
# mushroom box and gets the bat item out of it, walks over three coins, jumps
# twice into a coin box (one coin: a used box gives nothing), breaks a brick
# with its head (debris flies, and the next jump goes through where it was),
# reads the map again and finds the mushroom box giving a coin this time,
# and lets it rain: one drop per column in view, which land as marks.
# Screenshots of the debris, the rain and the marks are written to the
# folder named by QVK_E2E_SHOTS when it is set.
set -u
. "$(dirname "$0")/lib/common.sh"

# 24 x 12 cells, ground in rows 10 and 11. The start door at (2, 9); prize
# boxes at (2, 6) (redshroom) and (9, 6) (no text: a coin); coins at (5..7,
# 9); bricks at (14..16, 6) with a redtessle on them.
W=24
H=12
cell() {
  case $1 in
    middle)
      if [ $3 -eq 10 ]; then c="0:0"; elif [ $3 -eq 11 ]; then c="0:3"; fi
      case "$2,$3" in 2,6 | 9,6) c="1:2" ;; 14,6 | 15,6 | 16,6) c="1:0" ;; esac
      ;;
    clip)
      if [ $3 -ge 10 ]; then c=2; fi
      case "$2,$3" in 2,6 | 9,6 | 14,6 | 15,6 | 16,6) c=2 ;; 5,9 | 6,9 | 7,9) c=3 ;; esac
      ;;
    item)
      case "$2,$3" in 2,9) c=2 ;; 2,6 | 9,6) c=4 ;; 14,6 | 15,6 | 16,6) c=5 ;; 15,5) c=1 ;; esac
      ;;
  esac
}
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.36 0.74 1"
  echo "texture 0 \\default\\ground.bmp"
  echo "texture 1 \\default\\blocks.bmp"
  map_layers $W $H cell
  echo "info 2 9 start"
  echo "info 2 6 redshroom"
  echo "info 9 6"
  echo "info 14 6"
  echo "info 15 6"
  echo "info 16 6"
  echo "info 15 5 redtessle"
} >"$TMP/e2eitems.txt"
"$QVK_MAP" from-text "$TMP/e2eitems.txt" "$TMP/root/default/e2eitems.qgm" || fail "the test map could not be built"

# A jump: the key held for 12 frames, with the player's record printed each
# frame while it rises.
jump() {
  echo "keydown 32"
  for ((f = 0; f < 10; f++)); do
    echo "frames 1"
    echo "dudes"
  done
  echo "frames 2"
  echo "keyup 32"
  echo "frames 20"
}
{
  # The map is read twice: the second time the camera has settled on it.
  echo "console map e2eitems"
  echo "frames 5"
  echo "console map e2eitems"
  echo "frames 5"
  echo "mark box"
  jump
  echo "dudes"
  echo "console nCoins"
  echo "keydown 39"
  echo "frames 36"
  echo "keyup 39"
  echo "frames 15"
  echo "console nCoins"
  jump
  jump
  echo "console nCoins"
  echo "keydown 39"
  echo "frames 25"
  echo "keyup 39"
  echo "frames 15"
  echo "mark brick"
  echo "keydown 32"
  for ((f = 0; f < 10; f++)); do
    echo "frames 1"
    echo "dudes"
    if [ $f -eq 4 ]; then
      echo "console nFX"
      echo "shot $TMP/debris.bmp"
    fi
  done
  echo "frames 2"
  echo "keyup 32"
  echo "frames 20"
  echo "mark through"
  jump
  echo "console map e2eitems"
  echo "frames 5"
  echo "mark again"
  jump
  echo "dudes"
  echo "console nCoins"
  echo "frames 30"
  echo "console nFX"
  echo "console rain"
  echo "console nFX"
  echo "frames 6"
  echo "shot $TMP/rain.bmp"
  echo "frames 80"
  echo "console nFX"
  echo "console nDecals"
  echo "shot $TMP/marks.bmp"
} | sed 's/^mark \(.*\)/console hidenotes/' >"$TMP/script.txt"
# The "mark" lines above only structure the script; each becomes a harmless
# console line so that the log shows where the sections start.
"$QVK" --headless --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

# The values the console printed, in order: value NAME N is the Nth.
value() { grep "^~ $1 is " "$TMP/out" | sed -n "$2p" | awk '{ print $4 }'; }
# Sections of the output between the "hidenotes" marks.
awk '/^hidenotes$/ { n++ } { print > ("'"$TMP"'/part" n) }' "$TMP/out"
# The highest the player's top reached in a section, in world pixels.
top() { awk '$1 == "dude" && $2 == 0 { y = $6 * 64 + $8; if (min == "" || y < min) min = y } END { print int(min) }' "$1"; }

# 1. The mushroom box gives a big player the bat item, no coin.
grep -q '^dude [0-9]* kind 17 2 5 ' "$TMP/part1" || { cat "$TMP/part1"; fail "no bat item on the mushroom box"; }
[ "$(value nCoins 1)" = 0 ] || fail "the mushroom box gave a coin: $(value nCoins 1)"
# 2. Three coins walked over.
[ "$(value nCoins 2)" = 3 ] || fail "coins after the walk: $(value nCoins 2)"
# 3. The coin box, struck twice, gives one coin.
[ "$(value nCoins 3)" = 4 ] || fail "coins after the coin box: $(value nCoins 3)"
# 4. The brick stops the head at its bottom (row 6 ends at 448; the head
# is 16 pixels under the sprite's top) and flies apart; the next jump goes
# up through where it was.
[ "$(value nFX 1)" -ge 4 ] || fail "no debris: nFX $(value nFX 1)"
[ "$(top "$TMP/part2")" -ge 432 ] || fail "the player rose into the brick: $(top "$TMP/part2")"
[ "$(top "$TMP/part3")" -lt 384 ] || fail "the broken brick still stops the player: $(top "$TMP/part3")"
# 5. Read again, the map has its box back, but its mushroom was taken: a coin.
[ "$(value nCoins 4)" = 5 ] || fail "the revisited mushroom box gave no coin: $(value nCoins 4)"
grep -q '^dude [0-9]* kind \(5\|17\) ' "$TMP/part4" && { cat "$TMP/part4"; fail "the revisited box gave its mushroom again"; }
# 6. Rain: one drop per column in view (the map is 24 columns, the screen
# 16 and one more on the left), all of them gone later, some as marks.
before=$(value nFX 2)
[ "$(value nFX 3)" = $((before + 17)) ] || fail "rain made $(($(value nFX 3) - before)) drops"
[ "$(value nFX 4)" = 0 ] || fail "drops still in the air: $(value nFX 4)"
[ "$(value nDecals 1)" -ge 1 ] || fail "the rain left no mark"

for shot in debris rain marks; do
  [ -s "$TMP/$shot.bmp" ] || fail "no screenshot $shot"
  if [ -n "${QVK_E2E_SHOTS:-}" ]; then
    mkdir -p "$QVK_E2E_SHOTS" && cp "$TMP/$shot.bmp" "$QVK_E2E_SHOTS/items-$shot.bmp"
  fi
done
echo "ok"
