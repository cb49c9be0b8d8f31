# Settings and console lines kept between runs, the pad's script line, and
# what `cmake --install` puts in place. The player's folders are temporary.
. "$(dirname "$0")/lib/common.sh"
export XDG_CONFIG_HOME="$TMP/config" XDG_STATE_HOME="$TMP/state"
unset HOME_SAVED
run() { "$QVK" --headless --root "$TMP/root" --script "$1" "${@:2}"; }

# A headless run keeps nothing unless it asks.
cat > "$TMP/first.txt" <<'S'
frames 3
console MusicON False
console GimboJump 65
press 192
frames 10
type X_MAX 10
press 13
frames 2
S
run "$TMP/first.txt" >/dev/null || fail "first run"
[ ! -e "$TMP/config" ] && [ ! -e "$TMP/state" ] || fail "a headless run without --config wrote files"
run "$TMP/first.txt" --config >/dev/null || fail "first run with --config"
grep -qx "music off" "$TMP/config/qvk/settings" || fail "music not saved: $(cat "$TMP/config/qvk/settings")"
grep -qx "key GimboJump 65" "$TMP/config/qvk/settings" || fail "binding not saved"
[ "$(head -1 "$TMP/state/qvk/history")" = "X_MAX 10" ] || fail "history: $(cat "$TMP/state/qvk/history")"

# The restart finds both again (Up brings back the last line).
cat > "$TMP/second.txt" <<'S'
frames 3
press 192
frames 10
press 38
frames 1
console ConsoleText
console MusicON
console GimboJump
console GimboLeft
S
out=$(run "$TMP/second.txt" --config) || fail "second run"
grep -qx "~ MusicON is False" <<<"$out" || fail "music setting lost: $out"
grep -qx "~ GimboJump is 65" <<<"$out" || fail "binding lost: $out"
grep -qx "~ ConsoleText is X_MAX 10" <<<"$out" || fail "history lost: $out"
# --no-config starts from the defaults and writes nothing.
before=$(cat "$TMP/config/qvk/settings")
out=$(run "$TMP/second.txt" --no-config) || fail "--no-config run"
grep -qx "~ MusicON is True" <<<"$out" || fail "--no-config read the settings: $out"
[ "$before" = "$(cat "$TMP/config/qvk/settings")" ] || fail "--no-config changed the settings"

# A malformed line is skipped with one line naming it; the rest is kept.
# A key code of -1 (the mark of a binding waiting for its key) is no key.
printf 'music off\nvolume 11\nkey GimboJump 999\nsound off\nkey GimboLeft -1\n' > "$TMP/config/qvk/settings"
out=$(run "$TMP/second.txt" --config) || fail "malformed settings stopped the run"
[ "$(grep -c '^~ Settings line' <<<"$out")" = 3 ] || fail "skipped lines: $out"
grep -qx "~ GimboLeft is 37" <<<"$out" || fail "a binding was left waiting for its key: $out"
grep -qx "~ Settings line 2 skipped: volume 11" <<<"$out" || fail "line 2 not named: $out"
grep -qx "~ MusicON is False" <<<"$out" || fail "the good lines were not kept: $out"
grep -qx "~ GimboJump is 32" <<<"$out" || fail "a bad key code was taken: $out"

# A binary file is ignored and left as it is.
head -c 3000 /dev/urandom > "$TMP/config/qvk/settings"; printf '\0' >> "$TMP/config/qvk/settings"
cp "$TMP/config/qvk/settings" "$TMP/binary"
out=$(run "$TMP/first.txt" --config) || fail "binary settings stopped the run"
[ "$(grep -c '^~ Ignored' <<<"$out")" = 1 ] || fail "binary file: $out"
cmp -s "$TMP/binary" "$TMP/config/qvk/settings" || fail "the binary file was written over"

# The pad's script line: Start in the title opens the menu, as Enter does.
cat > "$TMP/pad.txt" <<'S'
frames 3
pad start down
frames 1
pad start up
frames 1
console ControlRedirectedTo
pad sideways down
S
out=$(run "$TMP/pad.txt" 2>&1); code=$?
grep -qx "~ ControlRedirectedTo is MENU" <<<"$out" || fail "pad start: $out"
[ $code = 2 ] && grep -q "script line 7" <<<"$out" || fail "a bad pad line was taken: $out"

# Installing, in Debian's layout for games: the executables in games/, the
# content in share/games/qvk, the desktop entry and the AppStream metadata
# named by the id, the icon in every size and both manual pages. The
# installed game finds its content from its own place, without --root.
cmake --install "$BUILD" --prefix "$TMP/prefix" >/dev/null || fail "cmake --install"
P="$TMP/prefix/share"
D="$P/applications/org.example.qvk.desktop"
grep -qx "Exec=qvk" "$D" && grep -qx "Icon=qvk" "$D" || fail "desktop entry"
grep -q '<launchable type="desktop-id">org.example.qvk.desktop</launchable>' "$P/metainfo/org.example.qvk.metainfo.xml" ||
  fail "AppStream metadata"
for n in 16 32 48 128 256; do
  f="$P/icons/hicolor/${n}x${n}/apps/qvk.png"
  [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon $n is not a PNG"
  command -v identify >/dev/null && { [ "$(identify -format '%wx%h' "$f")" = "${n}x${n}" ] || fail "icon $n size"; }
done
[ -f "$P/man/man6/qvk.6" ] && [ -f "$P/man/man6/qvk-map.6" ] || fail "manual pages"
[ -x "$TMP/prefix/games/qvk" ] && [ -x "$TMP/prefix/games/qvk-map" ] || fail "executables in games/"
[ -f "$P/games/qvk/default/title.qgm" ] && [ ! -e "$P/games/qvk/default/.stamp" ] || fail "the content"
printf 'frames 3\nstate\n' >"$TMP/installed.txt"
out=$("$TMP/prefix/games/qvk" --headless --script "$TMP/installed.txt" 2>&1) || fail "the installed game: $out"
grep -q "^state map title.qgm " <<<"$out" || fail "the installed game did not find its content: $out"
out=$("$TMP/prefix/games/qvk-map" render "$P/games/qvk/default/level1.qgm" "$TMP/level1.bmp" --shrink 16 2>&1) ||
  fail "the installed qvk-map did not find the sheets: $out"
echo "extras: ok"
