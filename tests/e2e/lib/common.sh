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

# Prints the five layers of a W x H map in text form (qvk-map's "layer"
# blocks). For each cell it calls CELL LAYER X Y, which sets c to the cell's
# text; c is "." when CELL leaves it alone.
map_layers() {
  local w=$1 h=$2 cell=$3 layer x y a
  for layer in back middle front clip item; do
    echo "layer $layer"
    for ((y = 0; y < h; y++)); do
      a=()
      for ((x = 0; x < w; x++)); do
        c="."
        "$cell" "$layer" "$x" "$y"
        a+=("$c")
      done
      echo "${a[@]}"
    done
  done
}
