#!/usr/bin/env bash
# The layers' include roots: each layer builds against a root that shows only
# itself and the layers under it. A file of the simulation that includes a
# header of the front or the shell, or a front file that includes the
# shell's functions, must fail to build; the headers a layer may use must
# build. Usage: check_layers.sh CXX INCLUDE_ROOTS_DIR
set -u
cxx="$1"
roots="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

# compiles LAYER "HEADER..." -> 0 when a file including them builds.
compiles() {
  local layer="$1"; shift
  local probe="$work/probe.cpp"
  : > "$probe"
  for h in "$@"; do echo "#include \"$h\"" >> "$probe"; done
  "$cxx" -std=c++20 -fsyntax-only -I "$roots/$layer" "$probe" 2> "$work/err"
}

must_build() {
  local layer="$1"; shift
  if ! compiles "$layer" "$@"; then
    echo "FAIL: $layer cannot include $* (it should):"; head -5 "$work/err"; fails=$((fails + 1))
  fi
}

must_not_build() {
  local layer="$1" header="$2"
  if compiles "$layer" game/game.h "$header"; then
    echo "FAIL: $layer can include $header"; fails=$((fails + 1))
  elif ! grep -q "$header" "$work/err" || ! grep -qi "no such file" "$work/err"; then
    echo "FAIL: $layer including $header failed for another reason:"; head -5 "$work/err"; fails=$((fails + 1))
  fi
}

# What each layer may see.
must_build sim game/game.h world/world.h actors/actors.h player/player.h graphics/graphics.h audio/audio.h \
  base/text.h platform/files.h
must_build front game/game.h input/input.h console/console.h editor/editor.h ui/ui.h shell/shell_state.h

# What it may not.
for h in editor/editor.h editor/editor_state.h console/console.h console/console_state.h input/input.h \
         input/input_state.h input/control_states.h ui/ui.h ui/ui_state.h shell/shell.h shell/shell_state.h \
         shell/settings.h platform/sdl/sdl_platform.h platform/headless/headless.h; do
  must_not_build sim "$h"
done
for h in shell/shell.h shell/settings.h shell/runner.h platform/sdl/sdl_platform.h; do
  must_not_build front "$h"
done

if [ "$fails" -ne 0 ]; then
  echo "$fails layer check(s) failed"
  exit 1
fi
echo "layers: every wrong-way include fails to build"
