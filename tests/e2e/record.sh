#!/usr/bin/env bash
# Recording end to end: the game in its window (SDL's dummy driver here)
# with --record writes its play as it goes, a closed window ends the file
# with "quit", and the headless runner replays the file the same way every
# time. A recording that cannot be written stops the game at once.
set -u
. "$(dirname "$0")/lib/common.sh"

"$QVK" --help 2>&1 | grep -q -- "--record FILE" || fail "--help does not list --record"
"$QVK" --help 2>&1 | grep -q "^  frame MS " || fail "--help does not list the frame line"

# The play is in the file while the game still runs.
"$QVK" --windowed --root "$TMP/root" --seed 77 --record "$TMP/play.txt" >"$TMP/out" 2>&1 &
pid=$!
frames() { grep -c '^frame ' "$TMP/play.txt" 2>/dev/null || true; }
for _ in $(seq 100); do
  [ "$(frames)" -ge 10 ] 2>/dev/null && break
  sleep 0.1
done
kill -0 $pid 2>/dev/null || { cat "$TMP/out"; fail "the game ended by itself"; }
[ "$(frames)" -ge 10 ] 2>/dev/null || { kill $pid; cat "$TMP/out"; fail "no frames written while the game runs"; }
# SDL turns a termination request into the window's close.
kill -TERM $pid
wait $pid
code=$?
[ $code -eq 0 ] || { cat "$TMP/out"; fail "the recorded game exit code $code"; }

grep -v '^#' "$TMP/play.txt" | head -1 | grep -qx "seed 77" || { head -3 "$TMP/play.txt"; fail "the seed is not the first line"; }
tail -2 "$TMP/play.txt" | head -1 | grep -qx "quit" || { tail -3 "$TMP/play.txt"; fail "the closed window is not the last event"; }
tail -1 "$TMP/play.txt" | grep -qE "^frame [0-9]+$" || fail "the file does not end with the last frame"
bad=$(grep -v -E '^(#.*|seed -?[0-9]+|frame [0-9]+|quit|display (lost|back))$' "$TMP/play.txt")
[ -z "$bad" ] || { echo "$bad"; fail "lines nothing should have made (no input was given)"; }

# The replay runs every frame up to the closed window, the same way twice.
# The state is read before the quit line.
sed '/^quit$/i state\ndudes' "$TMP/play.txt" >"$TMP/replay.txt"
for n in 1 2; do
  "$QVK" --headless --script "$TMP/replay.txt" --root "$TMP/root" >"$TMP/replay$n" 2>&1
  code=$?
  [ $code -eq 0 ] || { cat "$TMP/replay$n"; fail "replay exit code $code"; }
done
grep -q "^state map title.qgm " "$TMP/replay1" || { cat "$TMP/replay1"; fail "the replay's state"; }
cmp -s "$TMP/replay1" "$TMP/replay2" || fail "two replays of one recording differ"

# --replay plays the same recording the same way, and refuses, before
# anything runs, a recording holding a line that writes a file or runs a
# console line directly (a recording from someone else can only play).
"$QVK" --replay "$TMP/replay.txt" --root "$TMP/root" >"$TMP/replay3" 2>&1
code=$?
[ $code -eq 0 ] || { cat "$TMP/replay3"; fail "--replay exit code $code"; }
cmp -s "$TMP/replay1" "$TMP/replay3" || fail "--replay and --script replays differ"
for line in "shot $TMP/written.bmp" "console map level1"; do
  { echo "seed 1"; echo "frame 16"; echo "$line"; echo "frame 16"; } >"$TMP/evil.txt"
  "$QVK" --replay "$TMP/evil.txt" --root "$TMP/root" >"$TMP/out" 2>&1
  code=$?
  [ $code -eq 2 ] || { cat "$TMP/out"; fail "a replay holding '$line' ran (exit $code)"; }
  grep -q "script line 3: not a line a replay takes" "$TMP/out" || { cat "$TMP/out"; fail "no message for '$line'"; }
  grep -q "Successfully loaded" "$TMP/out" && fail "the game started for a refused replay"
done
[ ! -e "$TMP/written.bmp" ] || fail "a refused replay wrote its shot"

# Nowhere to write: a clear message, exit 2, no game.
"$QVK" --windowed --root "$TMP/root" --record "$TMP/no/such/folder/play.txt" >"$TMP/out" 2>&1
code=$?
[ $code -eq 2 ] && grep -q "cannot create" "$TMP/out" || { cat "$TMP/out"; fail "unwritable recording: exit $code"; }
"$QVK" --headless --script "$TMP/replay.txt" --record "$TMP/x.txt" >"$TMP/out" 2>&1
[ $? -eq 2 ] || fail "--record with --headless must be refused"
echo "ok"
