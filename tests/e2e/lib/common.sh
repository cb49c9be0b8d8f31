# Sourced by the end-to-end scripts, which ctest runs as
#   bash SCRIPT QVK QVK_MAP BUILD_DIR
# Sets QVK, QVK_MAP and BUILD, a scratch folder TMP removed on exit, fail(),
# and a game folder $TMP/root whose default/ holds a copy of the built
# content (the scripts add their own maps to it).
QVK="$1"
QVK_MAP="$2"
BUILD="$3"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -f "$BUILD/default/stuff.cfg" ] && [ -f "$BUILD/default/overmap.qgm" ] ||
  fail "no game content in $BUILD/default (build the content target)"
mkdir -p "$TMP/root/default"
cp -R "$BUILD/default/." "$TMP/root/default/"
