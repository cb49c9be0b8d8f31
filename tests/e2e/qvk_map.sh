#!/usr/bin/env bash
# qvk-map end to end: hand-made .qgm byte layouts decoded and re-encoded and
# compared byte for byte, check and info output, the text form both ways,
# malformed files, bad arguments.
set -u
QVK_MAP="$2"
BUILD="$3"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# --- bad arguments: usage and exit code 2
for args in "" "check" "check a b" "roundtrip a" "from-text a" "frobnicate x"; do
  # shellcheck disable=SC2086
  "$QVK_MAP" $args >"$TMP/out" 2>"$TMP/err"
  [ $? -eq 2 ] || fail "'qvk-map $args' must exit with 2"
  grep -q "^usage: qvk-map" "$TMP/err" || fail "'qvk-map $args' prints no usage"
done

# --- a canonical 3 x 2 map, written byte by byte
# texture slot 0; size 2x1; colour; back: slot 0, tile 1 three times / slot
# 254, three empty cells; middle and front empty; clip 2 2 2 / 0 1 3;
# item . 1 . / . . 5; texts "goomba" and "" (a lone bar).
printf 'QGM\001\\default\\a.bmp?\3772x1?0.3 0.8 1?' >"$TMP/a.qgm"
printf '\376\001\002\002\002\376\377\001\001\001' >>"$TMP/a.qgm"
printf '\001\001\001\001\001\001\001\001\001\001\001\001' >>"$TMP/a.qgm"
printf '\003\003\003\001\002\004\001\002\001\001\001\006goomba||' >>"$TMP/a.qgm"

out=$("$QVK_MAP" check "$TMP/a.qgm") || fail "check of a valid map exits with $?"
[ "$out" = "ok 3x2" ] || fail "check prints '$out'"

"$QVK_MAP" info "$TMP/a.qgm" >"$TMP/info" || fail "info exits with $?"
cat >"$TMP/info.want" <<'EOF'
size 3x2
colour 0.3 0.8 1
texture 0 \default\a.bmp
item 0 nothing 4
item 1 monster 1
item 2 door 0
item 3 pipe 0
item 4 prize 0
item 5 breakable 1
EOF
diff "$TMP/info.want" "$TMP/info" || fail "info output"

"$QVK_MAP" roundtrip "$TMP/a.qgm" "$TMP/a2.qgm" || fail "roundtrip exits with $?"
cmp "$TMP/a.qgm" "$TMP/a2.qgm" || fail "roundtrip of a canonical map changed its bytes"

# --- the text form of the same map, both ways
"$QVK_MAP" to-text "$TMP/a.qgm" >"$TMP/a.txt" || fail "to-text exits with $?"
cat >"$TMP/a.want" <<'EOF'
qvk-map 1
size 3 2
colour 0.3 0.8 1
texture 0 \default\a.bmp
layer back
0:1 0:1 0:1
. . .
layer middle
. . .
. . .
layer front
. . .
. . .
layer clip
2 2 2
. 1 3
layer item
. 1 .
. . 5
info 1 0 goomba
info 2 1
EOF
diff "$TMP/a.want" "$TMP/a.txt" || fail "to-text output"
"$QVK_MAP" from-text "$TMP/a.txt" "$TMP/a3.qgm" || fail "from-text exits with $?"
cmp "$TMP/a.qgm" "$TMP/a3.qgm" || fail "from-text does not give the original bytes"

# --- a map the writer would not write: textures out of order and repeated,
# no leading slot marker (the tool starts in slot 0), runs of one cell and
# runs past the row's end, bytes after the last item text.
printf 'QGM\006\\default\\b.bmp?\002\\default\\c.bmp?\006ab?\3773x0?1 1 1?' >"$TMP/b.qgm"
printf '\377\000\002\002\377\011\003' >>"$TMP/b.qgm"
printf '\376\377\377\003\001\377\003\001\377\003\001\001\001\001\001junk|' >>"$TMP/b.qgm"
# What the game writes after loading it: slot 1 only (slot 5 ended up with
# the short name "ab"), a marker first, singles for runs below 4.
printf 'QGM\002\\default\\c.bmp?\3773x0?1 1 1?' >"$TMP/b.want"
printf '\376\001\002\002\003\003\376\377\377\003\001\377\003\001\377\003\001\377\003\001' >>"$TMP/b.want"
out=$("$QVK_MAP" check "$TMP/b.qgm") || fail "check of a tolerated map exits with $?"
[ "$out" = "ok 4x1" ] || fail "check prints '$out'"
"$QVK_MAP" roundtrip "$TMP/b.qgm" "$TMP/b2.qgm" || fail "roundtrip exits with $?"
cmp "$TMP/b.want" "$TMP/b2.qgm" || fail "roundtrip does not write as the game writes"
# The text form keeps the file's texture list as it is.
"$QVK_MAP" to-text "$TMP/b.qgm" >"$TMP/b.txt" || fail "to-text exits with $?"
grep -c "^texture " "$TMP/b.txt" | grep -qx 3 || fail "to-text lost texture entries"
"$QVK_MAP" from-text "$TMP/b.txt" "$TMP/b3.qgm" || fail "from-text exits with $?"
"$QVK_MAP" to-text "$TMP/b3.qgm" | cmp - "$TMP/b.txt" || fail "text -> map -> text changed the text"

# --- bytes 10, 13 and 124 inside grid data survive
printf 'QGM\377\063x0?0 0 0?\376\001\012\015\174\012\377\003\174\376\377\377\003\001\377\003\001\001\002\001\001x|' >"$TMP/c.qgm"
"$QVK_MAP" roundtrip "$TMP/c.qgm" "$TMP/c2.qgm" || fail "roundtrip of line-break bytes exits with $?"
cmp "$TMP/c.qgm" "$TMP/c2.qgm" || fail "bytes 10, 13, 124 did not survive"
"$QVK_MAP" to-text "$TMP/c.qgm" | "$QVK_MAP" from-text /dev/stdin "$TMP/c3.qgm" || fail "to-text | from-text"
cmp "$TMP/c.qgm" "$TMP/c3.qgm" || fail "to-text | from-text changed the bytes"

# --- malformed files: exit 1 with one line of reason, for check and the others
printf '' >"$TMP/bad-empty.qgm"
printf 'QGX\3770x0?0 0 0?\376\377\001\001\001\001\001' >"$TMP/bad-magic.qgm"
printf 'QGM\377500x0?0 0 0?\376\377\001\001\001\001\001' >"$TMP/bad-size.qgm"
printf 'QGM\3770x0?0 0 0?\376\377\001\001\001' >"$TMP/bad-short.qgm"
printf 'QGM\3770x0?0 0 0?\376\001\374\001\001\001\001' >"$TMP/bad-tile.qgm"
printf 'QGM\3770x0?0 0 0?\376\000\001\001\001\001\001' >"$TMP/bad-slot.qgm"
printf 'QGM\3770x0?0 0 0?\376\377\001\001\001\001\002goomba' >"$TMP/bad-text.qgm"
printf 'QGM\3770x0?0 0 0?\376\377\001\001\001\001\000' >"$TMP/bad-status.qgm"
for f in "$TMP"/bad-*.qgm; do
  "$QVK_MAP" check "$f" >"$TMP/out" 2>"$TMP/err"
  [ $? -eq 1 ] || fail "check $(basename "$f") must exit with 1"
  [ ! -s "$TMP/out" ] || fail "check $(basename "$f") prints on standard output"
  [ "$(wc -l <"$TMP/err")" -eq 1 ] || { cat "$TMP/err"; fail "check $(basename "$f"): reason not on one line"; }
  for cmd in info to-text; do
    "$QVK_MAP" $cmd "$f" >/dev/null 2>&1
    [ $? -eq 1 ] || fail "$cmd $(basename "$f") must exit with 1"
  done
  "$QVK_MAP" roundtrip "$f" "$TMP/never.qgm" 2>/dev/null
  [ $? -eq 1 ] || fail "roundtrip $(basename "$f") must exit with 1"
  [ ! -e "$TMP/never.qgm" ] || fail "roundtrip of $(basename "$f") wrote a file"
done
grep -q "QGM" <("$QVK_MAP" check "$TMP/bad-magic.qgm" 2>&1) || fail "the magic's reason does not name QGM"
"$QVK_MAP" check "$TMP/missing.qgm" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing file must exit with 1"

# --- malformed text: exit 1, the line named, nothing written
printf 'qvk-map 1\nsize 2 1\ncolour 0 0 0\nlayer back\n. 0:250\n' >"$TMP/bad.txt"
"$QVK_MAP" from-text "$TMP/bad.txt" "$TMP/never.qgm" 2>"$TMP/err"
[ $? -eq 1 ] || fail "from-text of bad text must exit with 1"
[ ! -e "$TMP/never.qgm" ] || fail "from-text of bad text wrote a file"

# --- the game's own maps, when they have been built
for f in "$BUILD"/default/*.qgm; do
  [ -e "$f" ] || continue
  "$QVK_MAP" check "$f" >/dev/null || fail "the game's map $(basename "$f") is not valid"
  "$QVK_MAP" to-text "$f" >"$TMP/own.txt" || fail "to-text $(basename "$f")"
  "$QVK_MAP" from-text "$TMP/own.txt" "$TMP/own.qgm" || fail "from-text $(basename "$f")"
  "$QVK_MAP" to-text "$TMP/own.qgm" | cmp -s - "$TMP/own.txt" || fail "text form of $(basename "$f") is not stable"
done

echo "qvk-map e2e: all passed"
