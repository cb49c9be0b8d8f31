#!/usr/bin/env bash
# Content that is missing or broken: a game folder without its content, a
# missing fixed sheet, a missing stuff.cfg, missing sounds and music. Each
# gives its message; what can still run, runs; nothing is written into the
# game folder.
set -u
. "$(dirname "$0")/lib/common.sh"
echo "frames 30" >"$TMP/run.txt"

play() { # ROOT: run the script headless; output in $TMP/out, $TMP/err
  timeout 60 "$QVK" --headless --script "$TMP/run.txt" --root "$1" >"$TMP/out" 2>"$TMP/err"
}
listing() { (cd "$1" && find . -type f | sort | xargs md5sum); }

# No content folder at all: exit 1, saying which file it could not read.
mkdir -p "$TMP/empty"
play "$TMP/empty"
code=$?
[ $code -eq 1 ] || { cat "$TMP/out" "$TMP/err"; fail "without content the exit code is $code, not 1"; }
grep -q "^QVK could not start: cannot read .*default/edit.bmp" "$TMP/err" ||
  { cat "$TMP/err"; fail "without content the missing sheet is not named"; }
[ -z "$(ls -A "$TMP/empty")" ] || fail "a run without content wrote into the game folder"

# One fixed sheet missing: the same failure, naming that sheet.
cp -R "$TMP/root" "$TMP/nosheet"
rm "$TMP/nosheet/default/actor.bmp"
play "$TMP/nosheet"
code=$?
[ $code -eq 1 ] || { cat "$TMP/err"; fail "without actor.bmp the exit code is $code, not 1"; }
grep -q "actor.bmp" "$TMP/err" || { cat "$TMP/err"; fail "the missing actor.bmp is not named"; }

# stuff.cfg, every sound and the music missing: the game plays on with a
# notice and one console line for the sounds.
cp -R "$TMP/root" "$TMP/partial"
rm "$TMP/partial/default/stuff.cfg" "$TMP/partial/default/"*.wav "$TMP/partial/default/"*.mid
before=$(listing "$TMP/partial")
cat >"$TMP/run.txt" <<'SCRIPT'
frames 5
console MessageInfo
frames 30
SCRIPT
play "$TMP/partial"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "without stuff.cfg, sounds and music the exit code is $code"; }
grep -q "Stuff.cfg error: line 0" "$TMP/out" || { cat "$TMP/out"; fail "no notice for the missing stuff.cfg"; }
grep -q "sounds stay silent" "$TMP/out" || { cat "$TMP/out"; fail "no line for the missing sounds"; }
grep -q "Successfully loaded 'title.qgm'" "$TMP/out" || { cat "$TMP/out"; fail "the title did not load"; }
[ "$(listing "$TMP/partial")" = "$before" ] || fail "the run changed the game folder"
echo "ok"
