// Game flow between title, world map, levels and editor. These have empty
// bodies here, except that leaving the editor hands the keyboard back to the
// title screen state (the title map itself is not loaded yet).
#include "game/game.h"
#include "input/control_states.h"
#include "shell/shell.h"

namespace shell {

void StartGame(Game&) {}
void StartEditor(Game&) {}

void ReturnToTitle(Game& g) {
  g.input.IgnoreNextKeyPress = false;
  g.editor.MessageWindowOn = false;
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(input::state::kJustStarted);
  g.shell.GamePaused = false;
  g.shell.EditMode = false;
  g.gfx.HUDon = false;
}

void WorldMapKey(Game&, int16_t, int16_t) {}
void WorldMapMovement(Game&) {}

}  // namespace shell
