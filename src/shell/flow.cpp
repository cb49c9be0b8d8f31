// Game flow between title, world map, levels and editor: what each start
// resets, the return to the title, and the walk on the world map from door
// to door.
#include <string>

#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "game/game.h"
#include "input/control_states.h"
#include "input/menus.h"
#include "player/player.h"
#include "shell/shell.h"
#include "world/numbers.h"
#include "world/world.h"
#include "platform/keymap.h"

namespace shell {
namespace {

using namespace platform::vk;


// The short pause after the music stops, before a map change started from
// the menu.
constexpr int kChangeWaitMs = 200;

// World-map walking speed: pixels per unit of FrameScale.
constexpr double kWalkSpeed = 20;

std::string DefaultFolder(Game& g) { return g.files().AppPath() + "\\default"; }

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

void ForgetTakenPrizes(Game& g) { g.shell.TakenPrizes.assign(1, TakenPrize{}); }

// A cell of the world map that the walk cannot enter: a solid cell, and
// every cell beyond the map's edges.
bool Blocked(const Game& g, int x, int y) { return !world::InMap(g, x, y) || g.map.Clip(x, y) == world::kClipSolid; }

bool IsDoor(const Game& g, int x, int y) {
  return world::InMap(g, x, y) && g.map.ItemStatus(x, y) == world::kItemDoor;
}

bool Walking(const Game& g) {
  const input::InputState& in = g.input;
  return in.accLeft || in.accRight || in.accUp || in.accDown;
}

bool Is(int16_t binding, int16_t key_code) { return binding > 0 && binding == key_code; }

void Face(Game& g, bool right) {
  g.player.GoingRight = right;
  g.dudes.Dude[0].LookingRight = right;
}

}  // namespace

void StartGame(Game& g) {
  ForgetTakenPrizes(g);
  HandBackInput(g);
  player::SetPlayerKind(g, actors::kSmallPlayer);
  g.shell.EditMode = false;
  g.shell.GamePaused = false;
  g.shell.nLives = 3;
  g.shell.nCoins = 0;
  g.gfx.HUDon = true;
  audio::StopMusic(g);
  Wait(g, kChangeWaitMs);
  // The world map's walk starts from its door "start". A world map that
  // cannot be read leaves the map as it was, played as an ordinary map.
  if (!world::LoadMap(g, DefaultFolder(g), "overmap.qgm", "")) return;
  audio::PlayMusic(g, "town.mid");
  g.shell.OverMap = true;
}

void StartEditor(Game& g) {
  ForgetTakenPrizes(g);
  SetCursorVisible(g, true);
  HandBackInput(g);
  g.shell.EditMode = true;
  g.shell.GamePaused = false;
  g.shell.nLives = 3;
  g.shell.nCoins = 0;
  g.gfx.HUDon = true;
  audio::StopMusic(g);
  Wait(g, kChangeWaitMs);
  world::LoadMap(g, DefaultFolder(g), "begin.qgm", "");
}

void ReturnToTitle(Game& g) {
  editor::EditorState& e = g.editor;
  input::InputState& in = g.input;
  e.HideNotes = true;
  in.IgnoreNextKeyPress = false;
  e.MessageWindowOn = false;
  player::SetPlayerKind(g, 0);

  world::LoadMap(g, DefaultFolder(g), "title.qgm", "");

  Face(g, false);
  in.SuspendControl = true;
  g.shell.GamePaused = false;
  g.shell.EditMode = false;
  SetCursorVisible(g, false);
  in.ControlRedirectedTo = std::string(input::state::kJustStarted);
  g.gfx.HUDon = false;

  // A new game starts with nothing visited and no prize taken.
  g.shell.UsedMaps.assign(1, std::string());
  g.shell.ThisUsedMap = 0;
  ForgetTakenPrizes(g);
  e.SpiffyDBL = false;
  g.files().SetCurrentFolder(g.files().AppPath());

  g.shell.SlowFactor = 1.0;
  g.shell.SlowFactorLimit = 3.0;
  e.FolderRow = -1;
  e.FileRow = -1;
  in.accUp = in.accDown = in.accLeft = in.accRight = in.accJump = false;
  g.player.GoingRight = true;
  in.OKToTryToJump = true;

  e.TexWindowOn = e.BlockWindowOn = e.LayerWindowOn = e.WorldWindowOn = false;
  e.HideBack = e.HideFront = e.HideTop = false;
}

void WorldMapKey(Game& g, int16_t key_code, int16_t) {
  input::InputState& in = g.input;
  if (key_code == kEsc) {
    in.MenuOn = true;
    in.SuspendControl = true;
    in.ControlRedirectedTo = std::string(input::state::kMenu);
    input::FillMenuItems(g);
    return;
  }
  if (Walking(g)) return;

  actors::DudeInfo& p = g.dudes.Dude[0];
  const int x = p.X, y = p.Y;
  p.FromX = p.X;
  p.FromY = p.Y;
  if (Is(in.GimboLeft, key_code)) {
    Face(g, false);
    if (!Blocked(g, x - 1, y)) in.accLeft = true;
  } else if (Is(in.GimboRight, key_code)) {
    Face(g, true);
    if (!Blocked(g, x + 1, y)) in.accRight = true;
  } else if (Is(in.GimboUp, key_code)) {
    if (!Blocked(g, x, y - 1)) in.accUp = true;
  } else if (Is(in.GimboDown, key_code)) {
    // Below the last row there is nothing to walk to.
    if (!Blocked(g, x, y + 1)) in.accDown = true;
  } else if (Is(in.GimboJump, key_code) || key_code == kEnter) {
    // A door with a target is a level entrance: the slide leads into it,
    // and the door is used at its midpoint.
    if (IsDoor(g, x, y) && g.map.ItemInfo(x, y).find(',') != std::string::npos) world::StartSlide(g);
  }
}

void WorldMapMovement(Game& g) {
  input::InputState& in = g.input;
  actors::DudeInfo& p = g.dudes.Dude[0];
  const world::MapState& m = g.map;

  p.StoreOld();
  const double step = kWalkSpeed * g.shell.FrameScale;
  if (in.accLeft) p.FineX -= step;
  if (in.accRight) p.FineX += step;
  if (in.accUp) p.FineY -= step;
  if (in.accDown) p.FineY += step;
  p.Refit();

  // The map's borders.
  if (p.X < 0) p.X = 0, p.FineX = 0, in.accLeft = false;
  if (p.Y < 0) p.Y = 0, p.FineY = 0, in.accUp = false;
  if (p.X >= m.X_MAX) p.X = m.X_MAX, p.FineX = 0, in.accRight = false;
  if (p.Y >= m.Y_MAX) p.Y = m.Y_MAX, p.FineY = 0, in.accDown = false;

  // Walls: a step into a solid cell is taken back; the walk stops in front
  // of a wall to the right or below.
  if (Blocked(g, p.X, p.Y)) {
    p.FineX = 0;
    p.FineY = 0;
    if (in.accLeft) {
      in.accLeft = false;
      p.X += 1;
    } else {
      in.accUp = false;
      p.Y += 1;
    }
  }
  if (Blocked(g, p.X + 1, p.Y)) {
    in.accRight = false;
    p.FineX = 0;
  }
  if (Blocked(g, p.X, p.Y + 1)) {
    in.accDown = false;
    p.FineY = 0;
  }

  // Doors are the nodes of the paths: the walk stops on the next one. Going
  // left or up the player's cell is past the door when its edge crosses
  // into it, so the door is the cell behind it (never the door it left).
  if (p.X == p.XOld && p.Y == p.YOld) return;
  if (in.accLeft && IsDoor(g, p.X + 1, p.Y) && p.X + 1 != p.FromX) {
    in.accLeft = false;
    p.X += 1;
    p.FineX = 0;
  }
  if (in.accUp && IsDoor(g, p.X, p.Y + 1) && p.Y + 1 != p.FromY) {
    in.accUp = false;
    p.Y += 1;
    p.FineY = 0;
  }
  if (in.accRight && IsDoor(g, p.X, p.Y)) {
    in.accRight = false;
    p.FineX = 0;
  }
  if (in.accDown && IsDoor(g, p.X, p.Y)) {
    in.accDown = false;
    p.FineY = 0;
  }
}

}  // namespace shell
