#!/usr/bin/env bash
# The player's journey end to end, through the headless runner with XDG
# folders of its own:
# - level 1 played by its committed run with --config: level1 is marked
#   finished in the progress file, with the lives, coins and form;
# - a second run: LOAD leads to the world map with what was kept, the flag
#   over level 1 and its name, and the slide into it named;
# - without --config, and with --no-config, nothing is written;
# - a damaged progress file is one console line and left as it is;
# - levels 3 to 6 each have a checkpoint where a death past it rises;
# - the title music goes round past its end.
# With QVK_JOURNEY_SHOTS=FOLDER the screenshots are kept there, to be looked at.
set -u
. "$(dirname "$0")/lib/common.sh"
SRC=$(cd "$(dirname "$0")/../.." && pwd)
export XDG_CONFIG_HOME="$TMP/config" XDG_STATE_HOME="$TMP/state"
PROGRESS="$TMP/state/qvk/progress"
SHOTS=${QVK_JOURNEY_SHOTS:-$TMP/shots}
mkdir -p "$SHOTS"

# play SCRIPT [OPTION...]: the run's output in $TMP/out.
play() {
  local script=$1
  shift
  "$QVK" --headless --script "$script" --root "$TMP/root" "$@" >"$TMP/out" 2>"$TMP/err" ||
    { tail -20 "$TMP/out"; cat "$TMP/err"; fail "$(basename "$script"): exit code"; }
}
states() { grep '^state ' "$TMP/out" | awk '{ print $3, $5, $7, $9 }'; }

# ---- Level 1 by its run: finished, and kept.
play "$SRC/tests/levels/level1.txt" --config
[ "$(states | tail -1)" = "level2.qgm 3 4 small" ] || { states; fail "level1's run did not end in level2"; }
[ -f "$PROGRESS" ] || fail "no progress file at $PROGRESS"
[ "$(head -1 "$PROGRESS")" = "qvk progress 1" ] || fail "the progress file's first line: $(head -1 "$PROGRESS")"
for line in "finished level1" "lives 3" "coins 4" "form small"; do
  grep -qx "$line" "$PROGRESS" || { cat "$PROGRESS"; fail "the progress file lacks '$line'"; }
done

# ---- LOAD: the world map, its mark, and what was kept.
cat >"$TMP/load.txt" <<EOF
frames 10
# any key opens the menu; LOAD is its third item
press 13
press 40
press 40
press 13
frames 20
state
# right along the path onto level 1's door
press 39
frames 40
state
shot $SHOTS/world-map.bmp
# into the level: the slide, its caption on the black screen
press 13
frames 60
shot $SHOTS/slide-caption.bmp
frames 200
state
EOF
play "$TMP/load.txt" --config
states >"$TMP/states"
[ "$(sed -n 1p "$TMP/states")" = "overmap.qgm 3 4 small" ] || { cat "$TMP/states"; fail "LOAD: not the kept journey"; }
[ "$(sed -n 3p "$TMP/states")" = "level1.qgm 3 4 small" ] || { cat "$TMP/states"; fail "LOAD: the slide into level 1"; }
grep -q '^state map overmap.qgm .* at 4 9 ' "$TMP/out" || { grep '^state' "$TMP/out"; fail "not on level 1's door"; }

# ---- START is a new game and loses nothing kept.
cp "$PROGRESS" "$TMP/kept"
printf 'frames 10\npress 13\npress 13\nframes 20\nstate\n' >"$TMP/start.txt"
play "$TMP/start.txt" --config
[ "$(states)" = "overmap.qgm 3 0 small" ] || { states; fail "START: not a new game"; }
cmp -s "$PROGRESS" "$TMP/kept" || fail "START changed the progress file"

# ---- Without --config, and with --no-config, nothing is kept.
for option in "" --no-config; do
  export XDG_STATE_HOME="$TMP/state-$option" XDG_CONFIG_HOME="$TMP/config-$option"
  play "$SRC/tests/levels/level1.txt" $option
  [ "$(states | tail -1)" = "level2.qgm 3 4 small" ] || fail "level1's run ($option)"
  [ ! -e "$XDG_STATE_HOME" ] || { find "$XDG_STATE_HOME"; fail "a run ${option:-without --config} wrote its state"; }
done
export XDG_CONFIG_HOME="$TMP/config" XDG_STATE_HOME="$TMP/state"

# ---- A damaged progress file: one line, and left alone.
printf 'qvk progress 1\nlives many\n' >"$PROGRESS"
cp "$PROGRESS" "$TMP/damaged"
play "$SRC/tests/levels/level1.txt" --config
grep -q "^~ Ignored .*progress (line 2: expected: lives and a number from 0 to 999); it is left as it is and not written this run.$" "$TMP/out" ||
  { grep '^~' "$TMP/out"; fail "no line for the damaged progress file"; }
[ "$(grep -c 'progress' "$TMP/out")" = 1 ] || fail "more than one line about the progress file"
cmp -s "$PROGRESS" "$TMP/damaged" || fail "the damaged progress file was written over"

# ---- Levels 3 to 6: a death past the checkpoint, and the player rises there
# (running right from it meets a death in each).
for spot in "level3 72" "level4 62" "level5 66" "level6 142"; do
  read -r level column <<<"$spot"
  cat >"$TMP/checkpoint.txt" <<EOF
frames 10
press 13
press 13
frames 10
console map $level
frames 5
console locate checkpoint
frames 5
keydown 39
frames 600
keyup 39
frames 30
state
press 38
frames 10
state
EOF
  play "$TMP/checkpoint.txt"
  grep '^state' "$TMP/out" >"$TMP/states"
  sed -n 1p "$TMP/states" | grep -q ' lives 2 .* dead$' || { cat "$TMP/states"; fail "$level: no death past the checkpoint"; }
  sed -n 2p "$TMP/states" | grep -q "^state map $level.qgm lives 2 coins [0-9]* form small kind 3 at $column 10 0 0 alive$" ||
    { cat "$TMP/states"; fail "$level: not risen at its checkpoint (column $column)"; }
done

# ---- The title music past its end (65.5 s): round from its loop point.
printf 'music\nframes 1700\nmusic\n' >"$TMP/music.txt"
play "$TMP/music.txt" --frame-ms 40
grep -q '^music theme.mid playing at 0 loops 0$' "$TMP/out" || { grep '^music' "$TMP/out"; fail "the title music at the start"; }
last=$(grep '^music' "$TMP/out" | tail -1)
read -r _ piece playing _ tick _ loops <<<"$last"
[ "$piece $playing $loops" = "theme.mid playing 1" ] || fail "after 68 s: $last"
# Back from the end (tick 69120) at the loop point (7680), about 2.5 s on.
[ "$tick" -gt 7680 ] && [ "$tick" -lt 11000 ] || fail "after 68 s: $last"
echo "ok: kept, loaded, left alone where damaged, nothing kept without a folder; $last"
