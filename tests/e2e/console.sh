#!/usr/bin/env bash
# The console end to end: command lines through the runner's "console",
# the console key and typing, and a map read with the "map" command. The log
# lines the runner prints are compared with the game's texts. Then every
# console variable is assigned the extremes of its type and of the usual
# ranges, with frames run in between: whatever the console accepts must
# leave a game that keeps running (the test build runs with the address and
# undefined-behaviour checks on).
set -u
QVK="$1"
BUILD="$3"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -f "$BUILD/default/edit.bmp" ] || fail "no game content in $BUILD/default (build the content target)"
# A game folder of our own: the built content plus a small map.
mkdir -p "$TMP/root/default"
cp -R "$BUILD/default/." "$TMP/root/default/"
# The title map the game starts on: 29 x 25 empty cells, black background,
# so that the start values printed below do not depend on the game's art.
{
  printf 'QGM\377'"28x24?0 0 0?"'\376\377'
  for grid in 1 2 3 4 5; do for row in $(seq 25); do printf '\377\034\001'; done; done
} >"$TMP/root/default/title.qgm"
# A 2 x 2 map: no textures, colour 0.5 0.25 0, doors "start" at (1, 0) and
# "far" at (0, 1).
printf 'QGM\377'"1x1?0.5 0.25 0?"'\376\377\001\001\001\001''\001\001\001\001''\001\001\001\001''\001\001\001\001''\001\003\003\001'"start|far|" \
  >"$TMP/root/default/e2elevel.qgm"

cat >"$TMP/script.txt" <<'SCRIPT'
console help
console HELP
console /help
console map
console locate
console nlives 7
console NLives 9
console nlives
console nlives lots
console X_MAX 500
console x_max
console SlowFactor 0
console mlngTimer 1
console hidenotes
console hidenotes 0
console r 0.5
console bgcolorcode
console map ..\default\e2elevel
console map e2elevel far
console x_max
console r
console rain
keydown 192
char 96
type nlivez
char 8
type s
char 13
keydown 38
char 13
frames 40
pixel 500 10
keydown 192
char 96
frames 40
pixel 500 10
console exit
SCRIPT
"$QVK" --headless --script "$TMP/script.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

GAMEDIR=$(printf '%s' "$TMP/root/default" | tr '/' '\\')
# Everything from the first command on (start-up writes its own lines before).
sed -n '/^help$/,$p' "$TMP/out" | grep -v '^pixel ' >"$TMP/log"
cat >"$TMP/expected" <<EXPECTED
help
~ Type a command to execute its action.
  Some commands require parameters, to find out what they are,
  just enter the command with no parameters.
  Commands:
   EXIT
   QUIT
   MAP
   LOCATE
   RAIN
HELP
~ Unrecognized command or variable name.
/help
~ Type a command to execute its action.
  Some commands require parameters, to find out what they are,
  just enter the command with no parameters.
  Commands:
   EXIT
   QUIT
   MAP
   LOCATE
   RAIN
map
~ Usage: map <filename> (<location>)
locate
~ Usage: locate <doorname>
nlives 7
~ nlives changed from 0 to 7
NLives 9
~ NLives changed from 7 to 9
nlives
~ nlives is 9
nlives lots
~ Illegal assignment.
~ nLives takes an Integer from -32768 to 32767.
~ nLives: the player's lives.
X_MAX 500
~ Illegal assignment.
~ X_MAX takes an Integer from 0 to 499.
~ X_MAX: the map's last column (the grids are 500 x 500).
x_max
~ x_max is 28
SlowFactor 0
~ Illegal assignment.
~ SlowFactor takes a Double that fits the rest of the game as it is now.
~ SlowFactor: how much slower time runs, 1..SlowFactorLimit.
mlngTimer 1
~ Illegal assignment.
~ mlngTimer is read-only: only the game changes it.
~ mlngTimer: the clock in ms at the start of this frame.
hidenotes
~ hidenotes is True
hidenotes 0
~ hidenotes changed from True to 0
r 0.5
~ r changed from 0 to 0.5
bgcolorcode
~ bgcolorcode is -1
map ..\default\e2elevel
~ Couldn't find '..\default\e2elevel.qgm' in directory '${GAMEDIR}'.
map e2elevel far
~ Successfully loaded 'e2elevel.qgm'.
x_max
~ x_max is 1
r
~ r is 0.5
rain
nlives
~ nlives is 9
nlives
~ nlives is 9
exit
EXPECTED
diff "$TMP/expected" "$TMP/log" || fail "console log differs (expected < > printed)"

# The open console covers the top of the screen in black; once closed the
# map's background shows again.
grep -qx "pixel 500 10 0" "$TMP/out" || { cat "$TMP/out"; fail "the open console does not cover the screen"; }
bg=$(grep '^pixel 500 10 ' "$TMP/out" | tail -1 | cut -d' ' -f4)
[ "$bg" != "0" ] || fail "the console did not close"

# Every variable at the extremes, playing the small map.
names=$(grep -o 'VAR("[^"]*"' "$SRC/src/console/variables.cpp" | sed 's/^VAR("//; s/"$//')
[ "$(echo "$names" | wc -l)" -gt 150 ] || fail "cannot read the variable names"

values='-1e9 -2147483649 -32769 -1000 -2 -1 -0.5 0 0.5 1 2 3 4 5 6 7 9 10 19 20 24 25 35 36 100 101 254 255 256 400 401 499 500 1000 32767 32768 1e9 True False x ..\x'
{
  echo "console map e2elevel"
  for name in $names; do
    [ "$name" = "brunning" ] && continue  # False ends the run
    for v in $values; do echo "console $name $v"; done
    echo "frames 2"
  done
  echo "frames 10"
  echo "console brunning False"
  echo "frames 1"
} >"$TMP/extremes.txt"

"$QVK" --headless --script "$TMP/extremes.txt" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { tail -20 "$TMP/out"; cat "$TMP/err"; fail "extremes: exit code $code"; }
grep -qx "~ brunning changed from True to False" "$TMP/out" || { tail -5 "$TMP/out"; fail "the run did not reach its end"; }
echo "ok"
