// Start-up, the main loop and shutdown.
#include <exception>

#include "audio/audio.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "world/world.h"

namespace shell {

void LetsGetThisPartyStarted(Game& g) {
  // The state structs carry their start values; only the colour presets
  // and the cursor are set here.
  editor::LoadColourPresets(g);
  if (g.platform && g.platform->display) SetCursorVisible(g, true);
}

bool StartUp(Game& g, std::string* error) {
  // The player's choices first: sound and music are set up by them.
  LoadKeptState(g);
  audio::SetupSound(g);
  audio::SetupMusic(g);
  if (!Init(g, error)) return false;
  ApplyWindowMode(g);
  return true;
}

bool Init(Game& g, std::string* error) {
  platform::Display& display = g.display();
  g.shell.ScreenWidth = display.ScreenWidth();
  g.shell.ScreenHeight = display.ScreenHeight();

  std::string why;
  if (!graphics::InitSurfaces(g, &why)) {
    if (error) *error = why;
    return false;
  }
  g.editor.HideNotes = true;
  editor::LayoutWindows(g);

  world::LoadMap(g, g.files().AppPath() + "\\default", "title.qgm", "");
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
  SetCursorVisible(g, true);
}

bool ExModeActive(Game& g) {
  if (g.display().TestCooperativeLevel()) return true;
  if (!g.input.SuspendControl) g.shell.GamePaused = true;
  g.gfx.CenterText = "PAUSED";
  return false;
}

void SetCursorVisible(Game& g, bool show) { g.display().SetCursorVisible(show); }

}  // namespace shell
