#!/usr/bin/env bash
# Test play, the overview and the key list end to end through the headless
# runner. On a small map made for the purpose: a cell painted and the map
# saved; another cell painted (unsaved); Ctrl+T plays the map without asking
# to save it, the player walks right, takes the coin and falls through a gap
# in the floor; Esc goes back to the editor with its lives, coins and player
# as they were and the unsaved change still there; Ctrl+Z takes that change
# back (the history survived the test) and the map saved again is byte for
# byte the one saved before the test. Then a second test where the last
# life is lost goes back to the editor by itself; Tab shows the overview
# and a click there moves the camera; ? shows the key list. Screenshots are
# written to the folder named by QVK_E2E_SHOTS when it is set.
set -u
. "$(dirname "$0")/lib/common.sh"

# 20 x 12 cells, ground in rows 10 and 11 with a gap at columns 9 and 10,
# the start door at (2, 9), a coin at (5, 9), a monster cell at (16, 9).
W=20
H=12
cell() {
  local gap=0
  if [ $2 -eq 9 ] || [ $2 -eq 10 ]; then gap=1; fi
  case $1 in
    middle) if [ $gap = 0 ] && [ $3 -eq 10 ]; then c="0:0"; elif [ $gap = 0 ] && [ $3 -eq 11 ]; then c="0:3"; fi ;;
    clip) if [ $gap = 0 ] && [ $3 -ge 10 ]; then c=2; elif [ "$2,$3" = 5,9 ]; then c=3; fi ;;
    item) case "$2,$3" in 2,9) c=2 ;; 16,9) c=1 ;; esac ;;
  esac
}
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.2 0.4 0.8"
  echo "texture 0 \\default\\ground.bmp"
  map_layers $W $H cell
  echo "info 2 9 start"
  echo "info 16 9 pulvik"
} >"$TMP/e2etest.txt"
"$QVK_MAP" from-text "$TMP/e2etest.txt" "$TMP/root/default/e2etest.qgm" || fail "the test map could not be built"
mkdir -p "$TMP/root/maps"
ROOT_GAME=$(printf '%s' "$TMP/root" | tr '/' '\\')

# Saving: F6, the name box at (400, 512) emptied and typed into, Enter; the
# notice "File Saved." takes the clicks until it has gone.
save() {
  echo "press 117"
  echo "frames 1"
  echo "mousedown 400 512 1"
  echo "mouseup 400 512 1"
  for i in $(seq 1 20); do echo "press 8"; done
  echo "type $1"
  echo "press 13"
  echo "frames 60"
}

cat >"$TMP/script.txt" <<SCRIPT
console map e2etest
frames 5
console EditMode -1
console SuspendControl 0
console QGMPath $ROOT_GAME\\maps
frames 2
mousedown 600 100 1
mouseup 600 100 1
frames 1
$(save before)
mousedown 700 164 1
mouseup 700 164 1
frames 1
console ChangeMade
state
press 84 2
frames 2
console TestPlay
console EditMode
console ChangeMade
console ControlRedirectedTo
state
keydown 39
frames 12
state
frames 40
keyup 39
state
shot $TMP/playing.bmp
press 27
frames 2
console TestPlay
console EditMode
console ChangeMade
state
press 90 2
frames 1
console ChangeMade
$(save after)
press 84 2
frames 2
console nLives 0
keydown 39
frames 52
keyup 39
state
frames 60
console TestPlay
console EditMode
state
console camX
press 9
frames 2
shot $TMP/overview.bmp
console ControlRedirectedTo
mousedown 1000 500 1
mouseup 1000 500 1
frames 1
console ControlRedirectedTo
console camX
press 191 1
frames 2
shot $TMP/keys.bmp
console ControlRedirectedTo
press 27
frames 1
console ControlRedirectedTo
SCRIPT
"$QVK" --headless --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

show() { cat "$TMP/out"; }
value() { grep "^~ $1 is " "$TMP/out" | sed -n "$2p" | sed "s/^~ $1 is //"; }
state() { grep "^state " "$TMP/out" | sed -n "$1p"; }
# A state line's lives, coins, form, cell and life: "lives N coins N form F at X Y ... alive|dead".
lives() { state "$1" | awk '{ print $5 }'; }
coins() { state "$1" | awk '{ print $7 }'; }
form() { state "$1" | awk '{ print $9 }'; }
alive() { state "$1" | awk '{ print $NF }'; }

[ -f "$TMP/root/maps/before.qgm" ] || { show; fail "no map saved before the test"; }
[ "$(value ChangeMade 1)" = True ] || { show; fail "the second paint made no change"; }
editor_state=$(state 1)
# In the test: played, nothing asked, 3 lives, no coins, a small player at
# the door start.
[ "$(value TestPlay 1)" = True ] || { show; fail "Ctrl+T did not start a test"; }
[ "$(value EditMode 1)" = False ] || { show; fail "edit mode stayed on in the test"; }
[ "$(value ControlRedirectedTo 1)" = "" ] || { show; fail "something took the keyboard: $(value ControlRedirectedTo 1)"; }
[ "$(lives 2) $(coins 2) $(form 2)" = "3 0 small" ] || { show; fail "the test started as: $(state 2)"; }
state 2 | grep -q " at 2 9 " || { show; fail "the test did not start at the door start: $(state 2)"; }
[ "$(coins 3)" = 1 ] || { show; fail "the coin was not taken: $(state 3)"; }
[ "$(alive 4) $(lives 4)" = "dead 2" ] || { show; fail "the fall through the gap did not kill: $(state 4)"; }
# Back: the editor as it was, the unsaved change kept.
[ "$(value TestPlay 2)" = False ] || { show; fail "Esc did not end the test"; }
[ "$(value EditMode 2)" = True ] || { show; fail "Esc did not go back to the editor"; }
[ "$(value ChangeMade 3)" = True ] || { show; fail "the unsaved change was lost in the test"; }
[ "$(state 5)" = "$editor_state" ] || { show; fail "the editor came back as '$(state 5)', not '$editor_state'"; }
[ "$(value ChangeMade 4)" = False ] || { show; fail "Ctrl+Z after the test did not take the change back"; }
[ -f "$TMP/root/maps/after.qgm" ] || { show; fail "no map saved after the test"; }
cmp -s "$TMP/root/maps/before.qgm" "$TMP/root/maps/after.qgm" ||
  fail "the map saved after the test differs from the one saved before it"
# The last life lost: back to the editor by itself.
[ "$(alive 6)" = dead ] || { show; fail "the second test's player did not die: $(state 6)"; }
[ "$(value TestPlay 3)" = False ] || { show; fail "a death with no life left did not end the test"; }
[ "$(value EditMode 3)" = True ] || { show; fail "a death with no life left did not go back to the editor"; }
[ "$(state 7)" = "$editor_state" ] || { show; fail "after the last life the editor came back as '$(state 7)'"; }
# The overview, a click on its right half, the key list.
[ "$(value ControlRedirectedTo 2)" = OVERVIEW ] || { show; fail "Tab did not open the overview"; }
[ "$(value ControlRedirectedTo 3)" = "" ] || { show; fail "the click did not close the overview"; }
[ "$(value camX 2)" -gt "$(value camX 1)" ] ||
  { show; fail "the click on the right did not move the camera: $(value camX 1) to $(value camX 2)"; }
[ "$(value ControlRedirectedTo 4)" = KEYLIST ] || { show; fail "? did not open the key list"; }
[ "$(value ControlRedirectedTo 5)" = "" ] || { show; fail "Esc did not close the key list"; }

for shot in playing overview keys; do
  [ -s "$TMP/$shot.bmp" ] || fail "no screenshot $shot"
  if [ -n "${QVK_E2E_SHOTS:-}" ]; then
    mkdir -p "$QVK_E2E_SHOTS" && cp "$TMP/$shot.bmp" "$QVK_E2E_SHOTS/test-play-$shot.bmp"
  fi
done
echo "test play e2e passed"
