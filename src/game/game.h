#pragma once
// The one game-state object. Every subsystem function takes the Game& it
// acts on; each subsystem owns its own state struct.
//
// The simulation's state (clock, session, map, dudes, player, graphics,
// sound) is held here whole. The state of the layers above it (the front:
// keys, console, editor, message box; and the shell) is theirs alone: the
// simulation sees only that it exists, and a simulation file that tries to
// read it does not build. Those layers include their own state headers.
#include <memory>

#include "actors/actors_state.h"
#include "audio/audio_state.h"
#include "game/clock.h"
#include "game/report.h"
#include "game/session.h"
#include "graphics/gfx_state.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "world/map_state.h"

namespace shell { struct ShellState; }
namespace input { struct InputState; }
namespace console { struct ConsoleState; }
namespace editor { struct EditorState; }
namespace ui { struct UiState; }

struct Game {
 private:
  // Holds the states above the simulation for the Game's lifetime; first,
  // so that it goes last.
  std::shared_ptr<void> upper_owner_;

 public:
  // The states above the simulation, made and kept by whoever makes the
  // game (NewGame in the shell).
  struct Upper {
    shell::ShellState& shell;
    input::InputState& input;
    console::ConsoleState& console;
    editor::EditorState& editor;
    ui::UiState& ui;
    std::shared_ptr<void> owner;
  };
  explicit Game(const Upper& upper)
      : upper_owner_(upper.owner),
        shell(upper.shell),
        input(upper.input),
        console(upper.console),
        editor(upper.editor),
        ui(upper.ui) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  game::ClockState clock;
  game::SessionState session;
  world::MapState map;
  actors::DudeTable dudes;
  player::PlayerState player;
  graphics::GfxState gfx;
  audio::AudioState audio;
  game::Listeners listeners;  // who answers the simulation's reports
  platform::Platform* platform = nullptr;

  shell::ShellState& shell;
  input::InputState& input;
  console::ConsoleState& console;
  editor::EditorState& editor;
  ui::UiState& ui;

  // Shorthands for the parts of the platform every subsystem uses.
  platform::Display& display() { return *platform->display; }
  platform::Files& files() { return *platform->files; }
  double Rnd() { return platform->random->Rnd(); }
  int32_t W() const { return gfx.ScreenWidth; }
  int32_t H() const { return gfx.ScreenHeight; }
};
