#!/usr/bin/env bash
# The maker's own folder of maps end to end, with the game's folder
# read-only as an installed game's is: the editor's first save goes into
# $XDG_DATA_HOME/qvk/maps (made then), a save into the game's folder fails,
# nothing in the game's folder changes; the map is loaded back through the
# browser and with the console's map, and a door of a maker's map leads to
# another maker's map. Enter and Esc on a notice close it and do nothing
# else. Screenshots of the browser go to QVK_E2E_SHOTS when it is set.
#
# The game runs as a user that file permissions bind: as root (as in CI) it
# is run as "nobody" through setpriv; where that is not possible the
# permission part is skipped and only the listing of the game's folder,
# before and after, shows that nothing was written there.
set -u
. "$(dirname "$0")/lib/common.sh"

# 16 x 10 cells, ground in rows 8 and 9, the start door at (2, 7) and a door
# at (9, 7) to the door "start" of the maker's map "hall".
W=16
H=10
cell() {
  case $1 in
    middle) if [ $3 -ge 8 ]; then c="0:0"; fi ;;
    clip) if [ $3 -ge 8 ]; then c=2; fi ;;
    item) case "$2,$3" in 2,7 | 9,7) c=2 ;; esac ;;
  esac
}
{
  echo "qvk-map 1"
  echo "size $W $H"
  echo "colour 0.3 0.5 0.7"
  echo "texture 0 \\default\\ground.bmp"
  map_layers $W $H cell
  echo "info 2 7 start"
  echo "info 9 7 go,hall:start"
} >"$TMP/e2emaker.txt"
"$QVK_MAP" from-text "$TMP/e2emaker.txt" "$TMP/root/default/e2emaker.qgm" || fail "the test map could not be built"

DATA="$TMP/data"
MAPS="$DATA/qvk/maps"
mkdir -p "$DATA" "$TMP/config" "$TMP/shots"

# Who runs the game.
RUN=()
UNPRIVILEGED=yes
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    RUN=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown -R 65534:65534 "$DATA" "$TMP/config" "$TMP/shots"
    chmod 755 "$TMP"
  else
    UNPRIVILEGED=no
    echo "running as root without setpriv: the read-only part is shown by the listing alone"
  fi
fi
chmod -R a-w "$TMP/root"
trap 'chmod -R u+w "$TMP"; rm -rf "$TMP"' EXIT
listing() { (cd "$TMP/root" && find . -printf '%p %s %m %T@\n' | sort); }
before=$(listing)

# The name box is at (320, 502) on the 1024 x 768 screen; a notice lasts
# 12 animation steps, one every 4 frames here.
name() {
  echo "mousedown 400 512 1"
  echo "mouseup 400 512 1"
  for i in $(seq 1 20); do echo "press 8"; done
  echo "type $1"
}
{
  echo "console map e2emaker"
  echo "frames 5"
  echo "console EditMode -1"
  echo "console SuspendControl 0"
  echo "console ChangeMade 1"
  echo "press 117"
  echo "frames 1"
  echo "shot $TMP/shots/maker-save.bmp"
  echo "console SaveWindowOn"
  name mine
  echo "press 13"
  echo "frames 1"
  echo "console SaveWindowOn"
  echo "console QGMPath"
  echo "console MessageInfo"
  # Esc on "File Saved." closes it and does not ask to leave the editor.
  echo "press 27"
  echo "frames 1"
  echo "console MessageWindowOn"
  echo "console ControlRedirectedTo"
  echo "press 117"
  echo "frames 1"
  name hall
  echo "press 13"
  echo "frames 60"
  if [ $UNPRIVILEGED = yes ]; then
    # Into the game's folder through the switch (Tab): refused, and Esc
    # on the notice leaves the browser open.
    echo "press 117"
    echo "frames 1"
    echo "press 9"
    echo "frames 1"
    name intruder
    echo "press 13"
    echo "frames 1"
    echo "shot $TMP/shots/maker-refused.bmp"
    echo "console MessageInfo"
    echo "press 27"
    echo "frames 1"
    echo "console MessageWindowOn"
    echo "console SaveWindowOn"
    echo "press 27"
    echo "frames 1"
  fi
  # Loaded back through the browser, which opens where the map was saved.
  echo "press 118"
  echo "frames 1"
  echo "shot $TMP/shots/maker-load.bmp"
  name mine
  echo "press 13"
  echo "frames 1"
  echo "state"
  echo "console map hall"
  echo "frames 1"
  echo "state"
  echo "console map mine"
  echo "frames 1"
  echo "state"
  # The door "go" of the maker's map leads to the maker's "hall".
  echo "console locate go"
  echo "frames 20"
  echo "press 38"
  echo "frames 5"
  echo "state"
} >"$TMP/script.txt"
chmod 644 "$TMP/script.txt"

XDG_DATA_HOME="$DATA" XDG_CONFIG_HOME="$TMP/config" XDG_STATE_HOME="$TMP/config" \
  "${RUN[@]}" "$QVK" --headless --config --frame-ms 40 --script "$TMP/script.txt" --root "$TMP/root" \
  >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "exit code $code"; }

show() { cat "$TMP/out"; }
value() { grep "^~ $1 is " "$TMP/out" | sed -n "$2p" | sed "s/^~ $1 is //"; }
state() { grep "^state " "$TMP/out" | sed -n "$1p"; }

[ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing); fail "the game's folder changed"; }
[ "$(value SaveWindowOn 1)" = True ] || { show; fail "the save browser did not open"; }
[ -f "$MAPS/mine.qgm" ] || { show; ls -lR "$DATA"; fail "no mine.qgm in the maker's folder"; }
[ -f "$MAPS/hall.qgm" ] || { show; fail "no hall.qgm in the maker's folder"; }
"$QVK_MAP" to-text "$MAPS/mine.qgm" >"$TMP/mine.txt" || fail "the saved map cannot be read"
"$QVK_MAP" to-text "$TMP/root/default/e2emaker.qgm" >"$TMP/original.txt" || fail "the original map cannot be read"
diff "$TMP/original.txt" "$TMP/mine.txt" >/dev/null || fail "the map saved into the maker's folder differs"
[ "$(value SaveWindowOn 2)" = False ] || { show; fail "the save browser is still open after saving"; }
maps_game=$(printf '%s' "$MAPS" | tr '/' '\\')
[ "$(value QGMPath 1)" = "$maps_game" ] || fail "QGMPath after saving: $(value QGMPath 1)"
[ "$(value MessageInfo 1)" = "File Saved." ] || fail "after saving: $(value MessageInfo 1)"
[ "$(value MessageWindowOn 1)" = False ] || { show; fail "Esc did not close \"File Saved.\""; }
[ "$(value ControlRedirectedTo 1)" = "" ] || { show; fail "Esc on \"File Saved.\" went on: $(value ControlRedirectedTo 1)"; }
if [ $UNPRIVILEGED = yes ]; then
  case "$(value MessageInfo 2)" in
    "Save failed: "*"\default\intruder.qgm"*) ;;
    *) show; fail "a save into the read-only game folder said: $(value MessageInfo 2)" ;;
  esac
  [ "$(value MessageWindowOn 2)" = False ] || { show; fail "Esc did not close the failure"; }
  [ "$(value SaveWindowOn 3)" = True ] || { show; fail "Esc on the failure closed the browser too"; }
fi
state 1 | grep -q "^state map mine.qgm " || { show; fail "the load browser did not load mine.qgm: $(state 1)"; }
state 2 | grep -q "^state map hall.qgm " || { show; fail "map hall did not play the maker's map: $(state 2)"; }
state 3 | grep -q "^state map mine.qgm " || { show; fail "map mine did not play the maker's map: $(state 3)"; }
state 4 | grep -Eq "^state map hall.qgm .* at 2 [67] " || { show; fail "the door did not lead to hall's start: $(state 4)"; }

if [ -n "${QVK_E2E_SHOTS:-}" ]; then
  mkdir -p "$QVK_E2E_SHOTS" && cp "$TMP"/shots/*.bmp "$QVK_E2E_SHOTS/"
fi
echo "maker folder e2e passed"
