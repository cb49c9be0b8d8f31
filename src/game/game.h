#pragma once
// The one game-state object. Every subsystem function takes the Game& it
// acts on; each subsystem owns its own state struct.
#include <memory>

#include "actors/actors_state.h"
#include "audio/audio_state.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "graphics/gfx_state.h"
#include "input/input_state.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "shell/shell_state.h"
#include "world/map_state.h"

struct Game {
  shell::ShellState shell;
  world::MapState map;
  actors::DudeTable dudes;
  player::PlayerState player;
  graphics::GfxState gfx;
  audio::AudioState audio;
  input::InputState input;
  console::ConsoleState console;
  editor::EditorState editor;
  platform::Platform* platform = nullptr;

  // Shorthands for the parts of the platform every subsystem uses.
  platform::Display& display() { return *platform->display; }
  platform::Files& files() { return *platform->files; }
  double Rnd() { return platform->random->Rnd(); }
  int32_t W() const { return shell.ScreenWidth; }
  int32_t H() const { return shell.ScreenHeight; }
};

// Games are big (the map grids alone are several megabytes): always on the heap.
std::unique_ptr<Game> NewGame(platform::Platform* platform);
