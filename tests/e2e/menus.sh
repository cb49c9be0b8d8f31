#!/usr/bin/env bash
# The title menu, the options and the key list end to end: a player's key
# presses through the headless runner on a 1024 x 768 screen whose world is
# hidden behind a pure red background, so that every pixel read below is
# either the red around the panels or the panels themselves. The frames and
# the highlight bar are read at their corners and just outside them; then a
# key is captured for Jump on the list, and in play the new key jumps and
# the old one no longer does.
set -u
QVK="$1"
BUILD="$3"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -f "$BUILD/default/stuff.cfg" ] || fail "no game content in $BUILD/default (build the content target)"

RED=63488
BLACK=0
WHITE=65535
BAR=45440  # the key list's highlight: the low 16 bits of RGB(128, 177, 0)

# Each check: "X Y VALUE what".
MENU_CHECKS=(
  "426 548 $RED left of the menu panel"
  "427 547 $RED above the menu panel"
  "427 548 $BLACK menu panel, outer black at its top left"
  "428 549 $BLACK menu panel, outer black 2 pixels wide"
  "429 550 $WHITE menu panel, white line"
  "431 552 $WHITE menu panel, white line 3 pixels wide"
  "432 553 $BLACK menu panel body"
  "596 737 $BLACK menu panel, outer black at its bottom right"
  "597 737 $RED right of the menu panel"
  "596 738 $RED below the menu panel"
  "594 735 $WHITE menu panel, white line at the bottom right"
  "591 732 $BLACK menu panel body at the bottom right"
)
OPTIONS_CHECKS=(
  "311 438 $RED left of the options panel"
  "312 437 $RED above the options panel"
  "312 438 $BLACK options panel, outer black"
  "314 440 $WHITE options panel, white line"
  "317 443 $BLACK options panel body"
  "711 737 $BLACK options panel, outer black at its bottom right"
  "712 737 $RED right of the options panel"
  "711 738 $RED below the options panel"
  "332 538 $WHITE key list border, top left"
  "691 702 $WHITE key list border, bottom right"
  "333 539 $BLACK key list body: no bar on the options"
  "692 702 $BLACK options body right of the key list"
  "332 703 $BLACK options body under the key list"
  "427 548 $BLACK the menu panel is gone: options body there"
)
# The bar of the first row (10): (333, 539)-(691, 555).
ROW10_CHECKS=(
  "333 539 $BAR the bar of row 10, top left"
  "690 554 $BAR the bar of row 10, bottom right"
  "691 545 $WHITE the list border right of the bar"
  "332 545 $WHITE the list border left of the bar"
  "333 555 $BLACK below the bar of row 10"
)
# Row 14, four rows down: (333, 603)-(691, 619).
ROW14_CHECKS=(
  "333 603 $BAR the bar of row 14, top left"
  "690 618 $BAR the bar of row 14, bottom right"
  "333 602 $BLACK above the bar of row 14"
  "333 619 $BLACK below the bar of row 14"
  "333 539 $BLACK row 10 is no longer highlighted"
)

pixels() {  # pixels CHECK...
  for c in "$@"; do
    set -- $c
    echo "pixel $1 $2"
  done
}

{
  cat <<'SCRIPT'
console hideback true
console hidefront true
console hidetop true
console hidedudes true
console r 1
console g 0
console b 0
frames 3
pixel 5 5
press 65
frames 2
SCRIPT
  echo "shot $TMP/menu.bmp"
  pixels "${MENU_CHECKS[@]}"
  echo "console selectedslot"
  # Down three times to OPTIONS, Enter.
  printf 'press 40\npress 40\npress 40\npress 13\nframes 2\n'
  echo "shot $TMP/options.bmp"
  pixels "${OPTIONS_CHECKS[@]}"
  # Down twice to KEYBOARD CONTROLS, Enter: the list, row 10.
  printf 'press 40\npress 40\npress 13\nframes 2\n'
  echo "console controlredirectedto"
  pixels "${ROW10_CHECKS[@]}"
  # Four rows down to Jump, Enter: it waits for a key.
  printf 'press 40\npress 40\npress 40\npress 40\npress 13\nframes 2\n'
  echo "shot $TMP/waitforkey.bmp"
  echo "console gimbojump"
  pixels "${ROW14_CHECKS[@]}"
  cat <<'SCRIPT'
press 65
frames 2
console gimbojump
console controlredirectedto
press 27
press 27
frames 2
console selectedslot
console menuon
press 27
frames 2
console controlredirectedto
console menuon
console map title
frames 2
console suspendcontrol
keydown 32
frames 1
console accjump
keyup 32
keydown 65
frames 1
console accjump
keyup 65
frames 1
console accjump
SCRIPT
} >"$TMP/script.txt"

"$QVK" --headless --script "$TMP/script.txt" --root "$BUILD" >"$TMP/out" 2>"$TMP/err"
code=$?
[ $code -eq 0 ] || { cat "$TMP/out" "$TMP/err"; fail "menus script exit code $code"; }
grep -qx "pixel 5 5 $RED" "$TMP/out" || { cat "$TMP/out"; fail "the background is not red"; }

check() {  # check CHECK...: every pixel line must be in the output
  for c in "$@"; do
    set -- $c
    local x=$1 y=$2 v=$3
    shift 3
    grep -qx "pixel $x $y $v" "$TMP/out" || {
      grep "^pixel $x $y " "$TMP/out"
      fail "($x, $y) should be $v: $*"
    }
  done
}
check "${MENU_CHECKS[@]}"
check "${OPTIONS_CHECKS[@]}"
check "${ROW10_CHECKS[@]}"
check "${ROW14_CHECKS[@]}"

# The console's answers, in the order the script asked.
grep "^~ " "$TMP/out" | grep -v "changed from\|Successfully loaded" >"$TMP/answers"
expected=(
  "~ selectedslot is 0"
  "~ controlredirectedto is KEYCONTROLS"
  "~ gimbojump is -1"
  "~ gimbojump is 65"
  "~ controlredirectedto is KEYCONTROLS"
  "~ selectedslot is 3"
  "~ menuon is True"
  "~ controlredirectedto is JUSTSTARTED"
  "~ menuon is False"
  "~ suspendcontrol is False"
  "~ accjump is False"
  "~ accjump is True"
  "~ accjump is False"
)
printf '%s\n' "${expected[@]}" >"$TMP/expected"
diff "$TMP/expected" "$TMP/answers" || fail "the console's answers differ (above: expected, then what came)"

for shot in menu options waitforkey; do
  [ "$(head -c 2 "$TMP/$shot.bmp")" = "BM" ] || fail "the $shot screenshot is not a BMP"
  # Keep the pictures for a person to look at when asked to.
  if [ -n "${QVK_KEEP_SHOTS:-}" ]; then cp "$TMP/$shot.bmp" "$QVK_KEEP_SHOTS/"; fi
done
echo "menus: ok"
