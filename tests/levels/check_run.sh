#!/usr/bin/env bash
# A played-through run: bash check_run.sh QVK QVK_MAP BUILD_DIR RUN "MAP ..."
# plays the runner script RUN headless and reads its "state" lines. They
# must name the maps given, in that order: the first where the run starts,
# with a small player; in each the player alive and no life lost (of the
# three a game starts with; a green mushroom may have added one). So a
# level run shows that the level can be finished from its start without a
# life lost, and the whole game that every level follows the last.
set -u
. "$(dirname "$0")/../e2e/lib/common.sh"
RUN="$4"
EXPECTED="$5"

"$QVK" --headless --script "$RUN" --root "$TMP/root" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { tail -20 "$TMP/out"; cat "$TMP/err"; fail "exit code $code"; }

grep '^state ' "$TMP/out" >"$TMP/states"
maps=$(awk '{ printf "%s%s", (NR > 1 ? " " : ""), $3 }' "$TMP/states")
[ "$maps" = "$EXPECTED" ] || { cat "$TMP/states"; fail "maps: '$maps', expected '$EXPECTED'"; }
awk 'NR == 1 && $9 != "small" { print "starts as " $9; bad = 1 }
     $5 < 3 { print "lives " $5 " in " $3; bad = 1 }
     $NF != "alive" { print "dead in " $3; bad = 1 }
     END { exit bad }' "$TMP/states" || { cat "$TMP/states"; fail "the player's state"; }
echo "ok: $maps in $(awk '$1 == "frames" { n += $2 } $1 == "press" { n += 1 } END { print n }' "$RUN") frames"
