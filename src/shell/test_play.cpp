// Test play: the snapshot of what play can change, the start of the test
// (as a level is met: blocks and boxes as stored, monsters out, 3 lives, the
// level music), its end (the snapshot put back), and the watch for a death
// with no life left.
#include "shell/test_play.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "base/numeric.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input_state.h"
#include "input/menus.h"
#include "player/player.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/ui.h"
#include "world/cell.h"
#include "world/world.h"

namespace shell {

struct PlaySnapshot {
  // The map: its values, and each grid's cells where anything may have
  // been written (columns 0..UsedXMax of rows 0..UsedYMax; every cell
  // beyond is an empty cell), row by row.
  world::MapValues map;
  std::vector<int32_t> back, middle_orig, middle, front;
  std::vector<int16_t> clip_orig, clip, item;
  std::vector<std::string> text;
  std::vector<char> spawn;
  std::vector<world::CellEdge> edges;
  actors::DudeTable dudes;
  player::PlayerState player;
  game::SessionState session;

  // The clock's pause and slow time.
  bool paused = false;
  double slow = 1.0;
  double slow_limit = 3.0;

  // Particles and decals.
  std::array<platform::Rect, graphics::kMaxFX> fx_cell{}, fx_fine{};
  std::array<double, graphics::kMaxFX> fx_speed_x{}, fx_speed_y{};
  std::array<int16_t, graphics::kMaxFX> fx_kind{};
  int16_t fx_count = 0;
  std::array<platform::Rect, graphics::kDecalPool> decal_cell{}, decal_fine{};
  std::array<int16_t, graphics::kDecalPool> decal_kind{};
  int16_t decal_count = 0, decal_next = 0, decal_limit = 0;

  // The picture: hidden layers, the HUD and the centre message, the texture
  // slots (by file) and the one chosen, the player's sheet.
  bool hide_back = false, hide_front = false, hide_top = false, hide_dudes = false, hud = false;
  std::string centre_text;
  int16_t centre_life = 0;
  std::array<std::string, graphics::kTextureSlots> textures{};
  int16_t texture_chosen = 0;
  std::string player_sheet;

  audio::MusicPlace music;
  std::string folder;
  bool up_is_down = false;
  bool ok_to_jump = true;

  // The run: a map was loaded since (the slots must be filled again), the
  // lives while the player last lived, and the animation steps left before
  // a death with no life left ends the test (-1: none is waiting).
  bool map_loaded = false;
  int16_t lives_alive = 0;
  int16_t end_wait = -1;
};

namespace {

// A death with no life left ends the test after this many animation steps
// (about a second): time to see what happened.
constexpr int16_t kEndWaitSteps = 10;
// The levels' piece, as the slide into a level starts it.
constexpr const char* kLevelMusic = audio::kLevelMusic;

// The used part of a grid, row by row, and back.
template <typename T, typename Kept>
void KeepGrid(const world::Grid<T>& grid, int columns, int rows, std::vector<Kept>& out) {
  out.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y)
    std::copy_n(grid.Data() + static_cast<size_t>(y) * world::kGridSize, columns, out.begin() + static_cast<ptrdiff_t>(y) * columns);
}
// Puts the part back, and empties what the test wrote beyond it (a bigger
// map loaded through a door): up to the extent used now.
template <typename T, typename Kept>
void PutGridBack(world::Grid<T>& grid, int columns, int rows, const std::vector<Kept>& in, const T& empty,
                 const world::MapValues& now) {
  for (int y = 0; y < rows; ++y)
    std::copy_n(in.begin() + static_cast<ptrdiff_t>(y) * columns, columns, grid.Data() + static_cast<size_t>(y) * world::kGridSize);
  grid.FillOutside(columns - 1, rows - 1, empty, now.UsedXMax, now.UsedYMax);
}

void KeepMap(const world::MapState& m, PlaySnapshot& s) {
  s.map = m;
  const int columns = std::clamp<int>(m.UsedXMax, -1, world::kGridSize - 1) + 1;
  const int rows = std::clamp<int>(m.UsedYMax, -1, world::kGridSize - 1) + 1;
  KeepGrid(m.TexBack, columns, rows, s.back);
  KeepGrid(m.TexMiddleOrig, columns, rows, s.middle_orig);
  KeepGrid(m.TexMiddle, columns, rows, s.middle);
  KeepGrid(m.TexFront, columns, rows, s.front);
  KeepGrid(m.ClipOrig, columns, rows, s.clip_orig);
  KeepGrid(m.Clip, columns, rows, s.clip);
  KeepGrid(m.ItemStatus, columns, rows, s.item);
  KeepGrid(m.ItemInfo, columns, rows, s.text);
  KeepGrid(m.SpawnReady, columns, rows, s.spawn);
  KeepGrid(m.CellEdges, columns, rows, s.edges);
}

void PutMapBack(world::MapState& m, const PlaySnapshot& s) {
  const world::MapValues now = m;
  const int columns = std::clamp<int>(s.map.UsedXMax, -1, world::kGridSize - 1) + 1;
  const int rows = std::clamp<int>(s.map.UsedYMax, -1, world::kGridSize - 1) + 1;
  const world::Cell empty;
  PutGridBack(m.TexBack, columns, rows, s.back, empty.Back, now);
  PutGridBack(m.TexMiddleOrig, columns, rows, s.middle_orig, empty.MiddleOrig, now);
  PutGridBack(m.TexMiddle, columns, rows, s.middle, empty.Middle, now);
  PutGridBack(m.TexFront, columns, rows, s.front, empty.Front, now);
  PutGridBack(m.ClipOrig, columns, rows, s.clip_orig, empty.ClipOrig, now);
  PutGridBack(m.Clip, columns, rows, s.clip, empty.Clip, now);
  PutGridBack(m.ItemStatus, columns, rows, s.item, empty.Item, now);
  PutGridBack(m.ItemInfo, columns, rows, s.text, empty.Text, now);
  PutGridBack(m.SpawnReady, columns, rows, s.spawn, empty.Spawn, now);
  PutGridBack(m.CellEdges, columns, rows, s.edges, empty.Edges, now);
  static_cast<world::MapValues&>(m) = s.map;
}

void PutTexturesBack(Game& g, const PlaySnapshot& s) {
  graphics::ClearTextures(g);
  for (int slot = 0; slot < graphics::kTextureSlots; ++slot) {
    const std::string& name = s.textures[static_cast<size_t>(slot)];
    if (name.empty()) continue;
    // A file gone since it was loaded keeps its name in the slot, without a
    // picture (as after the display came back): the map still names it.
    if (graphics::AddTexture(g, name, static_cast<int16_t>(slot)) != slot) {
      g.gfx.TexFileName[static_cast<size_t>(slot)] = name;
      game::Log(g, "Texture file could not be reloaded: '" + name + "'");
    }
  }
  graphics::DropSpareSheets(g);
}

}  // namespace

std::shared_ptr<PlaySnapshot> TakeSnapshot(Game& g) {
  auto s = std::make_shared<PlaySnapshot>();
  KeepMap(g.map, *s);
  s->dudes = g.dudes;
  s->player = g.player;
  s->session = g.session;
  s->paused = g.clock.GamePaused;
  s->slow = g.clock.SlowFactor;
  s->slow_limit = g.clock.SlowFactorLimit;
  const graphics::GfxState& x = g.gfx;
  s->fx_cell = x.FXCell;
  s->fx_fine = x.FXFine;
  s->fx_speed_x = x.FXSpeedX;
  s->fx_speed_y = x.FXSpeedY;
  s->fx_kind = x.FXKind;
  s->fx_count = x.nFX;
  s->decal_cell = x.DecalCell;
  s->decal_fine = x.DecalFine;
  s->decal_kind = x.DecalKind;
  s->decal_count = x.nDecals;
  s->decal_next = x.curDecal;
  s->decal_limit = x.DecalLimit;
  s->hide_back = x.HideBack;
  s->hide_front = x.HideFront;
  s->hide_top = x.HideTop;
  s->hide_dudes = x.HideDudes;
  s->hud = x.HUDon;
  s->centre_text = x.CenterText;
  s->centre_life = x.CenterTextLife;
  s->textures = x.TexFileName;
  s->texture_chosen = x.TexFile;
  s->player_sheet = x.PlayerSheet;
  s->music = audio::MusicNow(g);
  s->folder = g.files().CurrentFolder();
  s->up_is_down = g.input.UpIsDown;
  s->ok_to_jump = g.input.OKToTryToJump;
  return s;
}

void RestoreSnapshot(Game& g, PlaySnapshot& s) {
  // The slots and the player's sheet first: loading them marks the map
  // changed, which the map put back then undoes.
  if (s.map_loaded) PutTexturesBack(g, s);
  if (g.gfx.PlayerSheet != s.player_sheet) graphics::LoadPlayerSheet(g, s.player_sheet);
  PutMapBack(g.map, s);
  g.dudes = s.dudes;
  g.player = s.player;
  g.session = s.session;
  g.clock.GamePaused = s.paused;
  const bool slow_changed = g.clock.SlowFactor != s.slow;
  g.clock.SlowFactor = s.slow;
  g.clock.SlowFactorLimit = s.slow_limit;
  if (slow_changed) {
    if (s.slow <= 1.0) audio::StopWind(g);
    audio::SetSoundSpeed(g);
  }
  graphics::GfxState& x = g.gfx;
  x.FXCell = s.fx_cell;
  x.FXFine = s.fx_fine;
  x.FXSpeedX = s.fx_speed_x;
  x.FXSpeedY = s.fx_speed_y;
  x.FXKind = s.fx_kind;
  x.nFX = s.fx_count;
  x.DecalCell = s.decal_cell;
  x.DecalFine = s.decal_fine;
  x.DecalKind = s.decal_kind;
  x.nDecals = s.decal_count;
  x.curDecal = s.decal_next;
  x.DecalLimit = s.decal_limit;
  x.HideBack = s.hide_back;
  x.HideFront = s.hide_front;
  x.HideTop = s.hide_top;
  x.HideDudes = s.hide_dudes;
  x.HUDon = s.hud;
  x.CenterText = s.centre_text;
  x.CenterTextLife = s.centre_life;
  x.TexFile = s.texture_chosen;
  audio::PutMusicBack(g, s.music);
  g.files().SetCurrentFolder(s.folder);
  g.input.UpIsDown = s.up_is_down;
  g.input.OKToTryToJump = s.ok_to_jump;
}

void StartTestPlay(Game& g, bool from_pointer) {
  if (!g.session.EditMode || g.session.TestPlay || g.session.OverMap) return;
  editor::EditorState& e = g.editor;
  // A stroke or a drag in progress ends here, as letting go of the button
  // would end it; the editor is then left alone until the test is over.
  if (e.IsPainting || e.Dragon != editor::kDragNothing || g.dudes.MouseDude >= 0 || e.Undo.open) {
    editor::OnMouseUp(g, 0, 0, 0, 0);
  }
  world::MapState& m = g.map;
  const editor::CellPoint pointer = editor::CellAt(g, e.theLastX, e.theLastY);

  std::shared_ptr<PlaySnapshot> s = TakeSnapshot(g);
  g.shell.TestSnapshot = s;
  g.session.EditMode = false;
  g.session.TestPlay = true;
  g.session.OverMap = false;
  g.session.nLives = 3;
  g.session.nCoins = 0;
  s->lives_alive = g.session.nLives;
  game::ForgetTakenPrizes(g);
  // The map is kept here: doors and pipes into other maps go without
  // asking to save it first.
  m.ChangeMade = false;

  // The map as a level is met: blocks and boxes as stored, nothing out,
  // no marks of earlier play.
  player::LeaveMap(g);
  actors::ClearDudes(g);
  g.dudes.nBaddies = 0;
  g.dudes.MouseDude = -1;
  g.dudes.POWcount = 0;
  graphics::GfxState& x = g.gfx;
  x.nFX = 0;
  x.nDecals = 0;
  x.curDecal = 0;
  x.HideBack = x.HideFront = x.HideTop = x.HideDudes = false;
  x.HUDon = true;
  x.CenterText.clear();
  x.CenterTextLife = 0;
  actors::ResetSpawnFlags(g);
  world::ResetLiveGrids(g);
  world::UpdateCellEdges(g);
  m.PipeAsked = false;
  m.AntiGimbo = false;
  m.PipeGoesTo.clear();
  m.PipeDistance = 0;

  // A small player at the door "start", or in the map's cell nearest the
  // pointer.
  player::PlayerState& p = g.player;
  p.accUp = p.accDown = p.accLeft = p.accRight = p.accJump = p.accSlow = p.accShift = false;
  p.HasShell = 0;
  p.InvincibleCountDown = 0;
  p.AttackState = 0;
  p.MaryJaneCount = 0;
  if (from_pointer) {
    actors::DudeInfo& d = g.dudes.Dude[0];
    d.X = static_cast<int16_t>(std::clamp<int32_t>(pointer.column, 0, m.X_MAX));
    d.Y = static_cast<int16_t>(std::clamp<int32_t>(pointer.row, 0, m.Y_MAX));
    d.FromX = d.X;
    d.FromY = d.Y;
    d.FineX = d.FineY = 0;
    d.StoreOld();
    world::LocatePlayer(g, actors::kSmallPlayer, "alreadythere");
  } else {
    world::LocatePlayer(g, actors::kSmallPlayer, "");
  }
  actors::SpawnAllMonsters(g, actors::kCreateForced);

  g.clock.GamePaused = false;
  g.clock.SlowFactor = 1.0;
  audio::StopWind(g);
  audio::SetSoundSpeed(g);
  g.input.UpIsDown = false;
  g.input.OKToTryToJump = true;
  input::ClearControlState(g);
  SetCursorVisible(g, false);
  audio::PlayMusic(g, kLevelMusic);
}

void EndTestPlay(Game& g) {
  std::shared_ptr<PlaySnapshot> s = std::move(g.shell.TestSnapshot);
  g.shell.TestSnapshot.reset();
  g.session.TestPlay = false;
  if (!s) return;
  RestoreSnapshot(g, *s);
  g.session.TestPlay = false;
  // The keyboard is the editor's again; a notice of the test goes with it.
  input::ClearControlState(g);
  input::ClearMenuItems(g);
  g.input.MenuOn = false;
  ui::CloseMessage(g);
  SetCursorVisible(g, true);
}

void WatchTestPlay(Game& g) {
  PlaySnapshot* s = g.shell.TestSnapshot.get();
  if (!g.session.TestPlay || !s) return;
  if (g.dudes.Dude[0].Kind != actors::kDeadPlayer) {
    s->lives_alive = g.session.nLives;
    s->end_wait = -1;
    return;
  }
  // Dead with a life left: the Up key brings the player back, as in play.
  if (s->lives_alive > 0) return;
  if (s->end_wait < 0) {
    s->end_wait = kEndWaitSteps;
    g.gfx.CenterText = "NO LIVES LEFT";
    g.gfx.CenterTextLife = kEndWaitSteps;
  }
  if (game::AnimationStep(g) && --s->end_wait <= 0) EndTestPlay(g);
}

void DrawTestPlayLabel(Game& g) {
  if (!g.session.TestPlay) return;
  const std::string text = "TEST PLAY - Esc returns to the editor";
  const int32_t w = g.display().TextWidth(text), h = g.display().TextHeight();
  const int32_t left = (g.W() - w) / 2, top = 8;
  graphics::FillBack(g, platform::Rect{left - 6, top - 2, left + w + 6, top + h + 2}, graphics::RGB(0, 0, 0));
  graphics::PrintText(g, text, left, top, graphics::RGB(255, 230, 0));
}

void NoteTestPlayMapLoaded(Game& g) {
  if (g.session.TestPlay && g.shell.TestSnapshot) g.shell.TestSnapshot->map_loaded = true;
}

void DropTestPlay(Game& g) {
  g.shell.TestSnapshot.reset();
  g.session.TestPlay = false;
}

}  // namespace shell
