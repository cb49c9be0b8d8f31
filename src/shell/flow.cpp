// Game flow between title, world map, levels and editor: what each start
// resets, and the return to the title. (The walk on the world map is the
// player's, its keys the key routing's.)
#include <string>

#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "game/game.h"
#include "editor/editor_state.h"
#include "input/control_states.h"
#include "input/input_state.h"
#include "input/menus.h"
#include "player/player.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "world/numbers.h"
#include "ui/ui.h"
#include "world/world.h"
#include "game/folders.h"

namespace shell {
namespace {

// The short pause after the music stops, before a map change started from
// the menu.
constexpr int kChangeWaitMs = 200;

void Wait(Game& g, int ms) {
  if (g.platform && g.platform->clock) g.platform->clock->Sleep(ms);
}

// The keyboard goes back to play and the menu is hidden.
void HandBackInput(Game& g) {
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
  input::ClearMenuItems(g);
  g.input.MenuOn = false;
}

}  // namespace

void StartGame(Game& g) {
  game::ForgetTakenPrizes(g);
  HandBackInput(g);
  // A new journey: nothing finished yet in it (what is kept stays kept),
  // the level-clear picture gone.
  g.session.Finished.clear();
  g.session.LevelForm = -1;
  g.session.Visit = game::LevelVisit{};
  g.session.Cleared = game::LevelVisit{};
  g.shell.LevelClearOn = false;
  player::SetPlayerKind(g, actors::kSmallPlayer);
  g.session.EditMode = false;
  g.clock.GamePaused = false;
  g.session.nLives = 3;
  g.session.nCoins = 0;
  g.gfx.HUDon = true;
  audio::StopMusic(g);
  Wait(g, kChangeWaitMs);
  // The world map's walk starts from its door "start". A world map that
  // cannot be read leaves the map as it was, played as an ordinary map.
  if (!world::LoadMap(g, game::ContentFolder(g), "overmap.qgm", "")) return;
  audio::PlayMusic(g, "town.mid");
  g.session.OverMap = true;
}

void StartEditor(Game& g) {
  game::ForgetTakenPrizes(g);
  SetCursorVisible(g, true);
  HandBackInput(g);
  g.shell.LevelClearOn = false;
  g.session.EditMode = true;
  g.clock.GamePaused = false;
  g.session.nLives = 3;
  g.session.nCoins = 0;
  g.gfx.HUDon = true;
  audio::StopMusic(g);
  Wait(g, kChangeWaitMs);
  world::LoadMap(g, game::ContentFolder(g), "begin.qgm", "");
}

void ReturnToTitle(Game& g) {
  editor::EditorState& e = g.editor;
  input::InputState& in = g.input;
  e.HideNotes = true;
  in.IgnoreNextKeyPress = false;
  ui::CloseMessage(g);
  player::SetPlayerKind(g, 0);
  g.shell.LevelClearOn = false;

  world::LoadMap(g, game::ContentFolder(g), "title.qgm", "");

  player::Face(g, false);
  in.SuspendControl = true;
  g.clock.GamePaused = false;
  g.session.EditMode = false;
  SetCursorVisible(g, false);
  in.ControlRedirectedTo = std::string(input::state::kJustStarted);
  g.gfx.HUDon = false;

  // A new game starts with nothing visited and no prize taken.
  game::ForgetVisitedMaps(g);
  e.SpiffyDBL = false;
  g.files().SetCurrentFolder(g.files().AppPath());

  g.clock.SlowFactor = 1.0;
  g.clock.SlowFactorLimit = 3.0;
  e.FolderRow = -1;
  e.FileRow = -1;
  g.player.accUp = g.player.accDown = g.player.accLeft = g.player.accRight = g.player.accJump = false;
  g.player.GoingRight = true;
  in.OKToTryToJump = true;

  e.TexWindowOn = e.BlockWindowOn = e.LayerWindowOn = e.WorldWindowOn = false;
  g.gfx.HideBack = g.gfx.HideFront = g.gfx.HideTop = false;
}

}  // namespace shell
