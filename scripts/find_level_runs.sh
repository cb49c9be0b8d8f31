#!/usr/bin/env bash
# Finds the level runs of tests/levels/ again with qvk-solve, after a level
# has changed:
#   scripts/find_level_runs.sh BUILD_DIR [RUN...]
# RUN is a level (level1 .. level6, cellar) or "game"; all of them when none
# is named. A level's run starts from the title menu's START and 'console
# map LEVEL'. The whole game starts with tests/levels/game_start.txt (the
# title, the world map, the slide into level1) and takes each level's run
# in turn where it still arrives (the same keys, played later, may meet the
# monsters elsewhere); where it does not, qvk-solve searches that level again
# from where the game stands. It ends with Esc and START: back to the world
# map.
set -eu
BUILD=$1
shift
HERE=$(cd "$(dirname "$0")/.." && pwd)
LEVELS="$HERE/tests/levels"
RUNS=${*:-level1 cellar level2 level3 level4 level5 level6 game}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# A level's exit brings up the level-clear picture, which waits for a key:
# after each exit (Up on the door, then a frame, the release and ten frames
# to the state line) Enter goes on at once, so that the next level's keys
# play as they did on their own.
go_on_after_exits() {
  awk '{ line[NR] = $0 } END {
    for (i = 1; i <= NR; i++) {
      print line[i]
      if (line[i] == "keydown 38" && line[i+1] == "frames 1" && line[i+2] == "keyup 38" &&
          line[i+3] == "frames 10" && line[i+4] == "state") {
        print "# the exit: Enter goes on from the level-clear picture at once"; print "keydown 13"; print "keyup 13"
      }
    }
  }' "$1" >"$1.new" && mv "$1.new" "$1"
}

# The map the last state line of a script names, when the player is alive
# with no life lost.
arrives() {
  "$BUILD/qvk" --headless --script "$1" | awk '/^state / { m = ($5 >= 3 && $NF == "alive") ? $3 : "-" } END { print m }'
}

for run in $RUNS; do
  if [ "$run" != game ]; then
    exit_args=()
    [ "$run" = cellar ] && exit_args=(--exit 1out)
    echo "== $run"
    "$BUILD/qvk-solve" "$run" "${exit_args[@]}" --out "$LEVELS/$run.txt"
    continue
  fi
  echo "== game"
  cp "$LEVELS/game_start.txt" "$TMP/game.txt"
  for level in level1 level2 level3 level4 level5 level6; do
    next=$(sed -n 's/^info [0-9]* [0-9]* exit,default\\\(.*\):start.*/\1.qgm/p' "$HERE/content/maps/$level.qvkmap")
    # The level's own run after its first state line (the level's start).
    { cat "$TMP/game.txt"; sed '1,/^state$/d' "$LEVELS/$level.txt"; } >"$TMP/try.txt"
    go_on_after_exits "$TMP/try.txt"
    if [ "$(arrives "$TMP/try.txt")" = "$next" ]; then
      echo "$level: its run plays on"
      mv "$TMP/try.txt" "$TMP/game.txt"
    else
      echo "$level: searched again"
      "$BUILD/qvk-solve" "$level" --prelude "$TMP/game.txt" --out "$TMP/found.txt"
      grep -v '^# found by qvk-solve' "$TMP/found.txt" >"$TMP/game.txt"
      go_on_after_exits "$TMP/game.txt"
    fi
  done
  printf '# Back to the world map: Esc and START.\nkeydown 27\nframes 1\nkeyup 27\nframes 5\nkeydown 13\nframes 1\nkeyup 13\nframes 20\nstate\n' >>"$TMP/game.txt"
  cp "$TMP/game.txt" "$LEVELS/game.txt"
done
