#!/usr/bin/env bash
# The headless runner end to end: the command line, a script that sets the
# background colour and hides everything else, the back buffer's pixels and
# the screenshot, and malformed scripts.
set -u
QVK="$1"
BUILD="$3"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$QVK" --help >"$TMP/help" 2>&1 || fail "--help exit code $?"
grep -q -- "--headless" "$TMP/help" || fail "--help does not list --headless"
grep -q "^  mousemove X Y \[BUTTON\] \[SHIFT\] " "$TMP/help" || { cat "$TMP/help"; fail "--help does not list the script lines"; }
"$QVK" --version | grep -q "^QVK 0.91.0.6$" || fail "--version"
"$QVK" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option must exit with 2"

cat >"$TMP/red.txt" <<SCRIPT
# hide every layer and the dudes, then paint the background pure red
console hideback true
console hidefront true
console hidetop true
console hidedudes true
console r 1
console g 0
console b 0
frames 3
pixel 5 5
pixel 1023 767
shot $TMP/shot.bmp
SCRIPT
"$QVK" --headless --script "$TMP/red.txt" --root "$BUILD" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "red script exit code $code"; }
grep -qx "pixel 5 5 63488" "$TMP/out" || { cat "$TMP/out"; fail "top-left pixel is not red 63488"; }
grep -qx "pixel 1023 767 63488" "$TMP/out" || { cat "$TMP/out"; fail "bottom-right pixel is not red"; }
grep -qx "~ r changed from .* to 1" "$TMP/out" || { cat "$TMP/out"; fail "console log lines are not printed"; }
[ "$(head -c 2 "$TMP/shot.bmp")" = "BM" ] || fail "the screenshot is not a BMP"
size=$(stat -c %s "$TMP/shot.bmp")
[ "$size" -eq $((54 + 1024 * 768 * 3)) ] || fail "screenshot size $size"

# A key press delivers the key's character like a keyboard does: the console
# key's own character is swallowed, Enter runs the typed line.
cat >"$TMP/keys.txt" <<SCRIPT
frames 2
press 192
frames 10
type x_max
press 13
frames 2
press 192
frames 40
console consoleon
SCRIPT
"$QVK" --headless --script "$TMP/keys.txt" --root "$BUILD" >"$TMP/out" 2>"$TMP/err" || fail "keys script"
grep -qx "x_max" "$TMP/out" || { cat "$TMP/out"; fail "the typed line was not run as typed"; }
grep -qx "~ x_max is [0-9]*" "$TMP/out" || { cat "$TMP/out"; fail "x_max was not shown"; }
grep -qx "~ consoleon is False" "$TMP/out" || { cat "$TMP/out"; fail "the console key did not close the console"; }

# Each frame moves the clock by --frame-ms (16 unless given): mlngTimer
# after 12 frames shows it exactly. The frame time the game works with is
# the average of the last two frames, capped at 40 ms, so it has settled at
# the frame length by then, or at the cap for frames longer than 40 ms.
printf 'frames 12\nconsole mlngElapsed\nconsole mlngTimer\n' >"$TMP/clock.txt"
while read -r ms elapsed timer; do
  opt=()
  [ "$ms" = default ] || opt=(--frame-ms "$ms")
  "$QVK" --headless --script "$TMP/clock.txt" --root "$BUILD" "${opt[@]}" >"$TMP/out" 2>"$TMP/err" ||
    { cat "$TMP/err"; fail "clock script at $ms"; }
  grep -qx "~ mlngElapsed is $elapsed" "$TMP/out" || { cat "$TMP/out"; fail "frame time at --frame-ms $ms"; }
  grep -qx "~ mlngTimer is $timer" "$TMP/out" || { cat "$TMP/out"; fail "clock at --frame-ms $ms"; }
done <<CASES
default 16 1000192
30 30 1000360
63 40 1000756
CASES
"$QVK" --headless --script "$TMP/clock.txt" --frame-ms 0 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--frame-ms 0 must exit with 2"

printf 'frames 2\nfrobnicate 3\nframes 1\n' >"$TMP/bad.txt"
"$QVK" --headless --script "$TMP/bad.txt" --root "$BUILD" >"$TMP/out" 2>"$TMP/err"
[ $? -eq 2 ] || fail "a malformed line must exit with 2"
grep -q "line 2" "$TMP/err" || { cat "$TMP/err"; fail "the malformed line's number is not reported"; }

printf 'frames x\n' >"$TMP/bad2.txt"
"$QVK" --headless --script "$TMP/bad2.txt" --root "$BUILD" >/dev/null 2>"$TMP/err"
[ $? -eq 2 ] || fail "frames with a bad count must exit with 2"
grep -qx "script line 1: expected: frames N: frames x" "$TMP/err" || { cat "$TMP/err"; fail "the usage of frames"; }

echo "ok"
