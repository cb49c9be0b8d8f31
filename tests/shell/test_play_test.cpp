// Test play of the editor's map: the keys in and out, the map as a level is
// met, and the way back to the editor exactly as it was, however the test
// ends (Esc, Ctrl+T, a death with no life left) and whatever it did (a coin
// taken, a block broken, decals, a death, a door into another map, slow
// time, the music).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "platform/bmp.h"
#include "platform/events.h"
#include "platform/keymap.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "player/player.h"
#include "shell/flow_fixture.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/test_play.h"
#include "ui/ui_state.h"
#include "world/cell.h"
#include "world/map_codec.h"
#include "world/world.h"

namespace {

using platform::vk::kEsc;
using platform::vk::kKeyT;
constexpr int16_t kCtrl = 2, kCtrlShift = 3;

// A music player that remembers what it was given.
class FakeMusic : public platform::Music {
 public:
  bool Open(std::string*) override { return true; }
  bool Load(std::string_view bytes, std::string*) override {
    loaded = std::string(bytes);
    playing = false;
    position = 0;
    return true;
  }
  void Play(int64_t from_tick) override {
    playing = true;
    position = from_tick;
  }
  void Stop() override { playing = false; }
  bool IsPlaying() override { return playing; }
  int64_t Position() override { return position; }
  void SetVolume(int32_t) override {}
  std::string loaded;
  bool playing = false;
  int64_t position = 0;
};

std::tuple<int16_t, int16_t, double, double, int16_t, double, double, int16_t, int16_t, bool> DudeOf(
    const actors::DudeInfo& d) {
  return {d.X, d.Y, d.FineX, d.FineY, d.Kind, d.Speed, d.Fall, d.FromX, d.FromY, d.LookingRight};
}

// What the editor shows and keeps: every cell of the grids that play or a
// map load can reach, the map's own values, the dudes, particles and
// decals, the session, the texture slots, and the editor's own state
// (brush, panels, the history).
struct Look {
  std::vector<world::Cell> cells;
  std::tuple<int16_t, int16_t, int16_t, int16_t, int32_t, int32_t, std::string, bool, double, int32_t, bool> map;
  std::vector<decltype(DudeOf(actors::DudeInfo{}))> dudes;
  int16_t baddies;
  std::tuple<int16_t, int16_t, std::vector<platform::Rect>, std::vector<int16_t>> decals;
  std::tuple<int16_t, std::vector<platform::Rect>> fx;
  std::tuple<bool, bool, int16_t, int16_t, std::vector<std::string>, int16_t, size_t> session;
  std::tuple<bool, double, bool, bool, bool, bool> play;
  std::tuple<std::vector<std::string>, int16_t, bool> slots;
  std::tuple<int32_t, int16_t, int16_t, int16_t, std::string, bool, bool, bool, bool, bool, bool, int16_t> brush;
  std::tuple<platform::Rect, platform::Rect, int16_t, int16_t, int16_t, int16_t> panels;
  std::tuple<size_t, size_t, size_t, int64_t, bool> history;
  bool operator==(const Look&) const = default;
};

class TestPlay : public ::testing::Test, public flowtest::FlowGame {
 protected:
  TestPlay() {
    // The edited map: a floor in row 8 with a gap at columns 14 and 15,
    // the door "start" at (2, 7), a coin at (4, 7), a breakable block at
    // (6, 5), a monster cell at (9, 7) and a door into another map at
    // (12, 7); its tiles from a sheet of the game folder.
    testsupport::MapBuilder edited = flowtest::Plain(20, 10);
    edited.Clip(14, 8, world::kClipEmpty)
        .Clip(15, 8, world::kClipEmpty)
        .Clip(4, 7, world::kClipCoin)
        .Clip(6, 5, world::kClipSolid)
        .Item(6, 5, world::kItemBreakable, "")
        .Item(9, 7, world::kItemMonster, "pulvik")
        .Item(12, 7, world::kItemDoor, "away,default\\other:start");
    world::MapData data = edited.Data();
    data.textures.push_back({0, "\\default\\sheet.bmp"});
    for (size_t i = 0; i < data.middle.size(); ++i) data.middle[i] = world::MakeTile(0, static_cast<int32_t>(i % 7));
    std::string bytes, error;
    EXPECT_TRUE(world::EncodeMap(data, bytes, &error)) << error;
    root().Write("default/edit.qgm", bytes);
    // The other map is bigger: what it puts beyond the edited map must go.
    flowtest::Plain(30, 16).Write(root(), "default/other.qgm");
    platform::Surface sheet(640, 128);
    for (int32_t y = 0; y < 128; ++y)
      for (int32_t x = 0; x < 640; ++x) sheet.SetPixel(x, y, static_cast<uint16_t>(x * 37 + y));
    std::string bmp;
    EXPECT_TRUE(platform::EncodeBmp24(sheet, bmp));
    root().Write("default/sheet.bmp", bmp);
    root().Write("default/newgim2.mid", "level piece");
    root().Write("default/editor.mid", "editor piece");

    fx_music_ = std::make_unique<FakeMusic>();
    music_was_ = host().Get().music;
    host().Get().music = fx_music_.get();

    // The editor on that map, with unsaved changes and a history, a brush,
    // panels, monsters out, decals and particles, a block broken in the
    // editor's own play, a prize taken, slow time and music.
    g.session.EditMode = true;
    EXPECT_TRUE(world::LoadMap(g, Folder(), "edit.qgm", ""));
    editor::LoadColourPresets(g);
    editor::LayoutWindows(g);
    editor::BeginStep(g);
    editor::NoteCell(g, 10, 2);
    g.map.TexFront(10, 2) = world::MakeTile(0, 5);
    g.map.ItemStatus(10, 2) = world::kItemPrize;
    g.map.ItemInfo(10, 2) = "redshroom";
    editor::EndStep(g);
    g.map.ChangeMade = true;
    g.map.Clip(6, 5) = world::kClipEmpty;  // broken in the editor's play
    g.editor.PopularTex = world::MakeTile(0, 3);
    g.editor.PopularClip = world::kClipSolid;
    g.editor.PopularLayer = 1;
    g.editor.BlockWindowOn = g.editor.TexWindowOn = true;
    g.editor.HideNotes = false;
    g.editor.lastBlockX = 3;
    g.editor.lastBlockY = 4;
    g.gfx.HideBack = true;
    g.gfx.TexFile = 0;
    graphics::AddDecal(g, 2, platform::Rect{5, 7, 5, 7}, platform::Rect{10, 60, 0, 0});
    graphics::SpawnFX(g, 8, 4, 0, 0, 1, -1);
    g.session.TakenPrizes.push_back({10, 2, g.session.ThisUsedMap});
    g.session.nLives = 7;
    g.session.nCoins = 42;
    P().X = 17;
    P().Y = 6;
    player::SetPlayerKind(g, actors::kBigPlayer);
    g.map.camX = 900;
    g.map.camY = 300;
    g.clock.SlowFactor = 2.0;
    audio::PlayMusic(g, "editor.mid");
    fx_music_->position = 1234;
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
  }
  ~TestPlay() override { host().Get().music = music_was_; }

  Look Take() const {
    Look l;
    const world::MapState& m = g.map;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 24; ++x) l.cells.push_back(world::ReadCell(m, x, y));
    l.cells.push_back(world::ReadCell(m, 0, 499));
    l.cells.push_back(world::ReadCell(m, 499, 0));
    l.map = {m.X_MAX, m.Y_MAX, m.UsedXMax, m.UsedYMax, m.camX, m.camY, m.MapName, m.ChangeMade, m.R, m.ReaderSlot,
             m.LockCamera};
    for (const actors::DudeInfo& d : g.dudes.Dude) l.dudes.push_back(DudeOf(d));
    l.baddies = g.dudes.nBaddies;
    const graphics::GfxState& x = g.gfx;
    l.decals = {x.nDecals, x.curDecal, {x.DecalCell.begin(), x.DecalCell.end()},
                {x.DecalKind.begin(), x.DecalKind.end()}};
    l.fx = {x.nFX, {x.FXCell.begin(), x.FXCell.end()}};
    const game::SessionState& s = g.session;
    l.session = {s.EditMode, s.TestPlay, s.nLives, s.nCoins, s.UsedMaps, s.ThisUsedMap, s.TakenPrizes.size()};
    l.play = {g.clock.GamePaused, g.clock.SlowFactor, x.HideBack, x.HideFront, x.HideTop, x.HUDon};
    l.slots = {{x.TexFileName.begin(), x.TexFileName.end()}, x.TexFile, x.TexSurf[0] != nullptr};
    const editor::EditorState& e = g.editor;
    l.brush = {e.PopularTex, e.PopularClip, e.PopularItem, e.PopularLayer, e.PopularInfo, e.TexWindowOn,
               e.BlockWindowOn, e.LayerWindowOn, e.WorldWindowOn, e.HideNotes, e.IsPainting, e.TexPage};
    l.panels = {e.TexWindowRect, e.BlockWindowRect, e.lastBlockX, e.lastBlockY, e.Dragon, e.FolderRow};
    l.history = {e.Undo.done.size(), e.Undo.undone.size(),
                 e.Undo.done.empty() ? 0 : e.Undo.done.back().ops.size(), e.Undo.savedDepth, e.Undo.open};
    return l;
  }

  void Key(int16_t key, int16_t shift = 0) {
    input::OnKeyDown(g, key, shift);
    input::OnKeyUp(g, key, shift);
  }
  // Frames of play with the keys held as they are.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      g.clock.AnimCount = static_cast<int16_t>((g.clock.AnimCount + 1) % 4);
      if (!g.clock.GamePaused) shell::GameUpdate(g);
      shell::WatchTestPlay(g);
      g.clock.LastAC = g.clock.AnimCount;
    }
  }

  std::unique_ptr<FakeMusic> fx_music_;
  platform::Music* music_was_ = nullptr;
};

void ExpectSame(const Look& after, const Look& before, const std::string& what) {
  EXPECT_TRUE(after.cells == before.cells) << what << ": the cells";
  EXPECT_EQ(after.map, before.map) << what;
  EXPECT_TRUE(after.dudes == before.dudes) << what << ": the dudes";
  EXPECT_EQ(after.baddies, before.baddies) << what;
  EXPECT_TRUE(after.decals == before.decals) << what << ": the decals";
  EXPECT_TRUE(after.fx == before.fx) << what << ": the particles";
  EXPECT_EQ(after.session, before.session) << what;
  EXPECT_EQ(after.play, before.play) << what;
  EXPECT_EQ(after.slots, before.slots) << what;
  EXPECT_EQ(after.brush, before.brush) << what;
  EXPECT_EQ(after.panels, before.panels) << what;
  EXPECT_EQ(after.history, before.history) << what;
}

TEST_F(TestPlay, CtrlTPlaysTheMapFromItsStartAsALevelIsMet) {
  const Look before = Take();
  Key(kKeyT, kCtrl);

  EXPECT_TRUE(g.session.TestPlay);
  EXPECT_FALSE(g.session.EditMode);
  EXPECT_EQ(g.session.nLives, 3);
  EXPECT_EQ(g.session.nCoins, 0);
  EXPECT_EQ(P().Kind, actors::kSmallPlayer);
  EXPECT_EQ(P().X, 2);
  EXPECT_EQ(P().Y, 7);
  // Blocks as stored, no marks of earlier play, the monster out, every
  // layer shown, the level's music, slow time gone.
  EXPECT_EQ(g.map.Clip(6, 5), world::kClipSolid);
  EXPECT_EQ(g.gfx.nDecals, 0);
  EXPECT_EQ(g.gfx.nFX, 0);
  bool monster = false;
  for (int i = 1; i <= g.dudes.nBaddies; ++i) monster |= g.dudes.Dude[i].FromX == 9 && g.dudes.Dude[i].FromY == 7;
  EXPECT_TRUE(monster);
  EXPECT_FALSE(g.gfx.HideBack);
  EXPECT_TRUE(g.gfx.HUDon);
  EXPECT_EQ(g.clock.SlowFactor, 1.0);
  EXPECT_EQ(fx_music_->loaded, "level piece");
  EXPECT_TRUE(fx_music_->playing);
  EXPECT_FALSE(g.input.SuspendControl);
  // The edit is played though it is not saved, and nothing asks to save it.
  EXPECT_EQ(g.map.ItemStatus(10, 2), world::kItemPrize);
  EXPECT_FALSE(g.map.ChangeMade);
  EXPECT_FALSE(g.ui.MessageWindowOn);
  // The editor's own state is not touched.
  const Look during = Take();
  EXPECT_EQ(during.brush, before.brush);
  EXPECT_EQ(during.panels, before.panels);
  EXPECT_EQ(during.history, before.history);
}

TEST_F(TestPlay, CtrlShiftTPlaysItFromTheCellUnderThePointer) {
  struct Case {
    const char* what;
    float x, y;
    int16_t column, row;
  } const cases[] = {
      // The camera's centre (900, 300) is at the screen's (512, 384).
      {"a cell of the map", 11 * 64 + 32 - 900 + 512, 3 * 64 + 32 - 300 + 384, 11, 3},
      {"beside the map: its nearest cell", -3000, 5000, 0, 9},
  };
  for (const Case& c : cases) {
    g.editor.theLastX = c.x;
    g.editor.theLastY = c.y;
    Key(kKeyT, kCtrlShift);
    ASSERT_TRUE(g.session.TestPlay) << c.what;
    EXPECT_EQ(P().X, c.column) << c.what;
    EXPECT_EQ(P().Y, c.row) << c.what;
    EXPECT_EQ(P().Kind, actors::kSmallPlayer) << c.what;
    Key(kEsc);
    EXPECT_TRUE(g.session.EditMode) << c.what;
  }
}

// However the test ends, and after a coin taken, a block broken, decals,
// slow time and a death, the editor is back as it was, and so is its music.
// Each way out starts from where the one before came back to.
TEST_F(TestPlay, TheEditorComesBackExactlyAsItWas) {
  enum class End { kEsc, kCtrlT, kCtrlShiftT, kNoLifeLeft };
  const std::pair<End, const char*> ends[] = {{End::kEsc, "Esc"},
                                              {End::kCtrlT, "Ctrl+T"},
                                              {End::kCtrlShiftT, "Ctrl+Shift+T"},
                                              {End::kNoLifeLeft, "a death with no life left"}};
  for (const auto& [end, what] : ends) {
    const Look before = Take();
    Key(kKeyT, kCtrl);
    ASSERT_TRUE(g.session.TestPlay) << what;

    // Walk right over the coin.
    input::OnKeyDown(g, platform::vk::kRight, 0);
    for (int i = 0; i < 200 && g.session.nCoins == 0; ++i) Play(1);
    input::OnKeyUp(g, platform::vk::kRight, 0);
    EXPECT_EQ(g.session.nCoins, 1) << what;
    EXPECT_EQ(g.map.Clip(4, 7), world::kClipEmpty) << what << ": the coin is taken";
    // A block broken, marks on the walls, slow time, a death.
    g.map.Clip(6, 5) = world::kClipEmpty;
    g.map.TexMiddle(6, 5) = world::kEmptyTile;
    for (int i = 0; i < 5; ++i) graphics::AddDecal(g, 1, platform::Rect{i, 8, i, 8}, platform::Rect{0, 0, 0, 0});
    g.clock.SlowFactor = 3.0;
    player::KillPlayer(g);
    EXPECT_EQ(g.session.nLives, 2) << what;
    Play(3);
    EXPECT_TRUE(g.session.TestPlay) << what << ": a life was left";

    switch (end) {
      case End::kEsc: Key(kEsc); break;
      case End::kCtrlT: Key(kKeyT, kCtrl); break;
      case End::kCtrlShiftT: Key(kKeyT, kCtrlShift); break;
      case End::kNoLifeLeft:
        Key(platform::vk::kUp);  // back on its feet
        EXPECT_NE(P().Kind, actors::kDeadPlayer) << what;
        g.session.nLives = 0;
        Play(1);
        player::KillPlayer(g);
        {
          // Animation steps (one a frame here) until the editor is back.
          int steps = 0;
          while (g.session.TestPlay && steps < 100) {
            Play(1);
            ++steps;
          }
          EXPECT_GE(steps, 5) << what << ": the test ends a moment after the death, not at once";
          EXPECT_LE(steps, 20) << what;
        }
        break;
    }
    ASSERT_FALSE(g.session.TestPlay) << what;
    ExpectSame(Take(), before, what);
    EXPECT_EQ(fx_music_->loaded, "editor piece") << what;
    EXPECT_TRUE(fx_music_->playing) << what;
    EXPECT_EQ(fx_music_->position, 1234) << what;
    EXPECT_FALSE(g.input.SuspendControl) << what;
    EXPECT_EQ(g.input.ControlRedirectedTo, "") << what;
    EXPECT_FALSE(g.input.MenuOn) << what;
  }
}

TEST_F(TestPlay, ADeathWithALifeLeftIsPlayedOn) {
  Key(kKeyT, kCtrl);
  player::KillPlayer(g);
  Play(100);
  EXPECT_TRUE(g.session.TestPlay);
  EXPECT_EQ(g.session.nLives, 2);
  Key(platform::vk::kUp);
  EXPECT_EQ(P().Kind, actors::kSmallPlayer);
  EXPECT_EQ(P().X, 2);
  EXPECT_EQ(P().Y, 7);
}

// A door into another map loads it from its file without asking to save
// the edited map, which the way back brings back from memory with its
// texture sheets; the editor's history is not emptied by the load.
TEST_F(TestPlay, ADoorIntoAnotherMapAndBack) {
  const Look before = Take();
  const size_t steps = g.editor.Undo.done.size();
  Key(kKeyT, kCtrl);
  P().X = 12;
  P().Y = 7;
  P().FineX = P().FineY = 0;
  P().Fall = 0;
  Key(platform::vk::kUp);
  EXPECT_EQ(g.map.MapName, "other.qgm");
  EXPECT_FALSE(g.ui.MessageWindowOn);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  EXPECT_EQ(g.editor.Undo.done.size(), steps);
  EXPECT_EQ(g.gfx.TexFileName[0], "");
  Play(5);

  Key(kEsc);
  ExpectSame(Take(), before, "back through Esc");
  ASSERT_NE(g.gfx.TexSurf[0], nullptr);
  EXPECT_EQ(g.gfx.TexSurf[0]->Pixel(3, 2), static_cast<uint16_t>(3 * 37 + 2));
}

// During the test the game's keys are play's: the pause key pauses (and Esc
// still goes back), Esc never opens the menu, the editor's keys do nothing.
TEST_F(TestPlay, TheKeysDuringTheTestArePlays) {
  Key(kKeyT, kCtrl);
  for (int16_t key : {g.input.MSave, g.input.MLoad, g.input.MToggleTexWindow, platform::vk::kTab}) Key(key);
  EXPECT_FALSE(g.editor.SaveWindowOn);
  EXPECT_FALSE(g.editor.LoadWindowOn);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  EXPECT_TRUE(g.session.TestPlay);

  Key(g.input.MPause);
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "paused");
  Key(kEsc);
  EXPECT_FALSE(g.session.TestPlay);
  EXPECT_TRUE(g.session.EditMode);
  EXPECT_FALSE(g.input.MenuOn);
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "");
}

// Ctrl+T only in the editor, and not while the overview or a box has the
// keyboard.
TEST_F(TestPlay, CtrlTStartsATestOnlyFromTheEditor) {
  Key(platform::vk::kTab);
  Key(kKeyT, kCtrl);
  EXPECT_FALSE(g.session.TestPlay);
  Key(platform::vk::kTab);
  g.session.EditMode = false;
  Key(kKeyT, kCtrl);
  EXPECT_FALSE(g.session.TestPlay);
  EXPECT_EQ(g.shell.TestSnapshot, nullptr);
}

}  // namespace
