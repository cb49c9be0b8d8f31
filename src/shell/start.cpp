// Start-up, the main loop and shutdown.
#include <exception>

#include "audio/audio.h"
#include "console/console.h"
#include "console/console_state.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "input/input.h"
#include "input/input_state.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "shell/shell_state.h"
#include "shell/journey.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/test_play.h"
#include "ui/ui.h"
#include "ui/ui_state.h"
#include "world/world.h"
#include "game/folders.h"
#include "game/levels.h"

namespace shell {
namespace {

// The states of the layers above the simulation, made with the game.
struct UpperStates {
  ShellState shell;
  input::InputState input;
  console::ConsoleState console;
  editor::EditorState editor;
  ui::UiState ui;
};

// The answers to the simulation's reports and the front's requests.
void LogLine(Game& g, const std::string& text) { console::Hist(g, text, false); }

void Happened(Game& g, game::Event event) {
  // During a test play the editor is left as it was: a map loaded through a
  // door is the test's, not the editor's.
  if (g.session.TestPlay) {
    if (event == game::Event::kMapLoaded) NoteTestPlayMapLoaded(g);
  } else {
    editor::OnEvent(g, event);
  }
  input::OnEvent(g, event);
  if (event == game::Event::kLevelFinished) OnLevelFinished(g);
}

void Carry(Game& g, game::Request request) {
  switch (request) {
    case game::Request::kStartGame: DropTestPlay(g); StartGame(g); break;
    case game::Request::kStartEditor: DropTestPlay(g); StartEditor(g); break;
    case game::Request::kReturnToTitle: DropTestPlay(g); ReturnToTitle(g); break;
    case game::Request::kEnd: EndIt(g); break;
    case game::Request::kTestPlay: StartTestPlay(g, false); break;
    case game::Request::kTestPlayHere: StartTestPlay(g, true); break;
    case game::Request::kEndTestPlay: EndTestPlay(g); break;
    case game::Request::kLoadGame: LoadGame(g); break;
    case game::Request::kGoOn: GoOn(g); break;
  }
}

// The editor's maps go into the "maps" folder of the player's data folder
// (made by the first save into it).
void UseMakerFolder(Game& g) {
  const std::string& data = g.platform->data_folder;
  if (data.empty()) return;
  if (!g.files().SetMakerFolder(data + "/maps"))
    game::Log(g, "The folder for your maps, '" + data + "/maps', has a name the game cannot use: maps are saved "
                 "in the game folder.");
}

}  // namespace

void LetsGetThisPartyStarted(Game& g) {
  // The state structs carry their start values; only the colour presets
  // and the cursor are set here.
  editor::LoadColourPresets(g);
  if (g.platform && g.platform->display) SetCursorVisible(g, true);
}

bool StartUp(Game& g, std::string* error) {
  // The player's choices first: sound and music are set up by them.
  LoadKeptState(g);
  UseMakerFolder(g);
  LoadProgress(g);
  audio::SetupSound(g);
  audio::SetupMusic(g);
  if (!Init(g, error)) return false;
  graphics::ApplyWindowMode(g);
  return true;
}

bool Init(Game& g, std::string* error) {
  platform::Display& display = g.display();
  g.gfx.ScreenWidth = display.ScreenWidth();
  g.gfx.ScreenHeight = display.ScreenHeight();

  std::string why;
  if (!graphics::InitSurfaces(g, &why)) {
    if (error) *error = why;
    return false;
  }
  g.editor.HideNotes = true;
  editor::LayoutWindows(g);
  game::LoadLevels(g);

  world::LoadMap(g, game::ContentFolder(g), "title.qgm", "");
  audio::PlayMusic(g, "theme.mid");

  g.dudes.Dude[0].LookingRight = false;
  g.player.GoingRight = false;

  g.shell.DisplayReady = true;
  g.shell.brunning = true;
  return true;
}

bool MainLoop(Game& g, std::string* error) {
  try {
    while (g.shell.brunning) {
      RunFrame(g);
      if (!g.shell.FrameError.empty()) {
        if (error) *error = g.shell.FrameError;
        return false;
      }
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

void EndIt(Game& g) {
  g.shell.brunning = false;
  g.shell.Ending = true;
}

void Release(Game& g) {
  SaveKeptState(g);
  audio::StopMusic(g);
  if (!g.platform->headless) g.platform->clock->Sleep(400);
  audio::ReleaseSound(g);
  graphics::ReleaseSurfaces(g);
  graphics::ClearTextures(g);
  graphics::DropSpareSheets(g);
  SetCursorVisible(g, true);
}

bool ExModeActive(Game& g) {
  if (g.display().TestCooperativeLevel()) return true;
  if (!g.input.SuspendControl) g.clock.GamePaused = true;
  g.gfx.CenterText = "PAUSED";
  return false;
}

void SetCursorVisible(Game& g, bool show) { g.display().SetCursorVisible(show); }

std::string StartFailure(const std::string& why) {
  return "QVK could not start: " + (why.empty() ? std::string("for a reason it could not tell") : why);
}

std::string FrameFailure(const std::string& why) {
  return "QVK stopped: " + (why.empty() ? std::string("for a reason it could not tell") : why);
}

}  // namespace shell

std::unique_ptr<Game> NewGame(platform::Platform* platform) {
  auto upper = std::make_shared<shell::UpperStates>();
  auto g = std::make_unique<Game>(Game::Upper{upper->shell, upper->input, upper->console, upper->editor, upper->ui, upper});
  g->platform = platform;
  g->listeners.log = shell::LogLine;
  g->listeners.notice = ui::ShowNotice;
  g->listeners.ask = ui::Ask;
  g->listeners.announce = shell::Happened;
  g->listeners.require = shell::Carry;
  shell::LetsGetThisPartyStarted(*g);
  return g;
}
