// Fixed sheets, texture slots, the player's sheet and the preview.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "gfx_fixture.h"
#include "console/console_state.h"
#include "ui/ui_state.h"

namespace gfxtest {
namespace {

// Each test sheet is one flat 16-bit colour, so reading a single pixel tells which file a surface
// was loaded from.
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;

// Tests here use g, fx_, Sheet, Bmp, px, Visible and kBackground from DrawTest or gfx_fixture.h;
// fx_.root() is the application folder on the host.
class SurfacesTest : public DrawTest {
 protected:
  // A bitmap file of one colour under the application folder.
  void WriteSheet(const std::string& relative, int32_t w, int32_t h, uint16_t colour) {
    // The relative path uses forward slashes because it names a host file; the names passed to
    // AddTexture use the game's backslash form instead.
    fx_.root().Write(relative, Bmp(*Sheet(w, h, colour)));
  }
  // Writes every sheet InitSurfaces reads from default/. The three player sheets differ only in
  // width (320, 330, 340), so a test can tell by width which one was loaded.
  void WriteFixedSheets() {
    WriteSheet("default/edit.bmp", 64, 400, kRed);
    WriteSheet("default/actor.bmp", 640, 480, kGreen);
    WriteSheet("default/text.bmp", 432, 40, kBlue);
    WriteSheet("default/player.bmp", 320, 128, kWhite);
    WriteSheet("default/player2.bmp", 330, 128, kWhite);
    WriteSheet("default/player3.bmp", 340, 128, kWhite);
  }
  // A MessageInfo left behind by a closed window counts as no message, because the text is read
  // only while MessageWindowOn is set.
  std::string Message() const { return g.ui.MessageWindowOn ? g.ui.MessageInfo : std::string(); }
  // The console history only grows across calls, so tests search it with find instead of comparing
  // it whole.
  std::string Log() const { return g.console.ConsoleHistory; }
};

TEST_F(SurfacesTest, InitSurfacesLoadsTheFixedSheetsWithBlackTransparent) {
  WriteFixedSheets();
  std::string error;
  // error is printed only if the call fails, which makes a failing assertion show the reason.
  ASSERT_TRUE(graphics::InitSurfaces(g, &error)) << error;
  const graphics::GfxState& s = g.gfx;
  ASSERT_TRUE(s.SurfEdit && s.SurfEdit2 && s.SurfActor && s.SurfText && s.SurfPlayer);
  // edit.bmp is loaded twice, into two separate surfaces; the test checks only SurfEdit2's height.
  EXPECT_NE(s.SurfEdit.get(), s.SurfEdit2.get());
  EXPECT_EQ(s.SurfEdit2->Height(), 400);
  EXPECT_EQ(s.SurfActor->Pixel(5, 5), kGreen);
  EXPECT_EQ(s.SurfText->Width(), 432);
  EXPECT_EQ(s.SurfPlayer->Width(), 320);
  // Each fixed sheet must carry a colour key.
  for (const auto* p : {&s.SurfEdit, &s.SurfEdit2, &s.SurfActor, &s.SurfText, &s.SurfPlayer})
    EXPECT_TRUE((*p)->ColorKey());
}

TEST_F(SurfacesTest, PlayerSheetFollowsThePlayersForm) {
  WriteFixedSheets();
  // Dude[0] is the player, and its Kind picks the sheet. Kind 0 and kind 3 both give player.bmp,
  // kind 15 gives player2.bmp and kind 25 gives player3.bmp. PlayerSheet keeps the chosen file
  // name.
  const struct {
    int16_t kind;
    int32_t width;
    const char* file;
  } cases[] = {{0, 320, "player.bmp"}, {15, 330, "player2.bmp"}, {25, 340, "player3.bmp"}, {3, 320, "player.bmp"}};
  for (const auto& c : cases) {
    g.dudes.Dude[0].Kind = c.kind;
    // A null error pointer is accepted.
    ASSERT_TRUE(graphics::InitSurfaces(g, nullptr));
    EXPECT_EQ(g.gfx.SurfPlayer->Width(), c.width) << c.kind;
    EXPECT_EQ(g.gfx.PlayerSheet, c.file);
  }
  EXPECT_TRUE(graphics::LoadPlayerSheet(g, "player2.bmp"));
  EXPECT_EQ(g.gfx.SurfPlayer->Width(), 330);
  // A failed LoadPlayerSheet does not keep the sheet that was loaded before; SurfPlayer becomes
  // null.
  EXPECT_FALSE(graphics::LoadPlayerSheet(g, "nothere.bmp"));
  EXPECT_EQ(g.gfx.SurfPlayer, nullptr);
}

TEST_F(SurfacesTest, AMissingOrBrokenFixedSheetFailsWithItsName) {
  for (const char* name : {"actor.bmp", "text.bmp", "player.bmp"}) {
    // All six sheets are rewritten before each removal, so exactly one file is missing on each
    // pass.
    WriteFixedSheets();
    std::filesystem::remove(fx_.root().path() + "/default/" + name);
    std::string error;
    EXPECT_FALSE(graphics::InitSurfaces(g, &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  WriteFixedSheets();
  // The file starts like a bitmap but cannot be decoded; InitSurfaces must still fail and name
  // edit.bmp.
  fx_.root().Write("default/edit.bmp", "BMnot really a bitmap");
  std::string error;
  EXPECT_FALSE(graphics::InitSurfaces(g, &error));
  EXPECT_NE(error.find("edit.bmp"), std::string::npos) << error;
}

TEST_F(SurfacesTest, AfterADisplayLossSheetsComeBackAndAVanishedTileFileKeepsItsSlot) {
  WriteFixedSheets();
  WriteSheet("default/a.bmp", 640, 128, kRed);
  WriteSheet("default/b.bmp", 640, 128, kBlue);
  ASSERT_TRUE(graphics::InitSurfaces(g, nullptr));
  // Texture names have a leading backslash and are relative to the application folder; AddTexture
  // returns the slot it filled.
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", 0), 0);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\b.bmp", 1), 1);

  // The display is lost: every picture is gone; b.bmp is deleted meanwhile.
  g.gfx.TexSurf[0]->Clear();
  // After the contents are wiped, red and green can only come back if InitSurfaces reads the files
  // again.
  g.gfx.SurfActor->Clear();
  std::filesystem::remove(fx_.root().path() + "/default/b.bmp");
  std::string error;
  // A texture file that has vanished does not make InitSurfaces fail. Its slot keeps the name but
  // gets no surface, and the console log names the file.
  ASSERT_TRUE(graphics::InitSurfaces(g, &error)) << error;
  EXPECT_EQ(g.gfx.TexSurf[0]->Pixel(0, 0), kRed);
  EXPECT_EQ(g.gfx.SurfActor->Pixel(0, 0), kGreen);
  EXPECT_EQ(g.gfx.TexFileName[1], "\\default\\b.bmp");
  EXPECT_EQ(g.gfx.TexSurf[1], nullptr);
  EXPECT_NE(Log().find("b.bmp"), std::string::npos);

  // Its cells show the missing-texture marker (edit.bmp is red everywhere).
  Visible(0, 0, 1, 0);
  // A tile code is slot * 1000 + tile. Code 0 is tile 0 of slot 0, and code 1000 is tile 0 of slot
  // 1, which has no picture.
  g.map.TexBack(0, 0) = 0;
  g.map.TexBack(1, 0) = 1000;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(px(0, 0), kRed);
  EXPECT_EQ(px(63, 63), kRed);  // tile 0 of a.bmp
  // The marker is 16 by 16 pixels at the cell's top-left corner, so x = 80 and y = 16 stay
  // background.
  EXPECT_EQ(px(64, 0), kRed);   // the marker
  EXPECT_EQ(px(79, 15), kRed);
  EXPECT_EQ(px(80, 0), kBackground);
  EXPECT_EQ(px(64, 16), kBackground);
}

TEST_F(SurfacesTest, AddTextureFillsTheFirstEmptySlotOrTheGivenOne) {
  WriteSheet("default/a.bmp", 640, 128, kRed);
  // Slot 0 has a name but no surface. It still counts as taken, so the first empty slot is 1.
  g.gfx.TexFileName[0] = "\\default\\other.bmp";
  EXPECT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", -1), 1);
  // TexDesc holds the whole bitmap as a rectangle of 0, 0, width, height.
  EXPECT_EQ(g.gfx.TexDesc[1], (Rect{0, 0, 640, 128}));
  EXPECT_TRUE(g.gfx.TexSurf[1]->ColorKey());
  EXPECT_TRUE(g.map.ChangeMade);
  // Again with -1: a second copy, silently.
  EXPECT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", -1), 2);
  // With -1, a file that is already loaded gets a second slot and no warning.
  EXPECT_EQ(Log().find("Duplicate"), std::string::npos);
  // With a slot: loaded there, with a warning naming the lowest copy.
  EXPECT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", 9), 9);
  // With an explicit slot, the warning goes to the console, not to the message window, and names
  // the lowest slot holding the same file (1, not 2).
  EXPECT_NE(Log().find("~ WARNING: Duplicate texture file in slot 1! '\\default\\a.bmp'"), std::string::npos) << Log();
  EXPECT_FALSE(g.ui.MessageWindowOn);
}

TEST_F(SurfacesTest, NoFreeSlotLeavesEverythingAsItWas) {
  WriteSheet("default/a.bmp", 64, 64, kRed);
  for (auto& name : g.gfx.TexFileName) name = "\\default\\x.bmp";
  // When no slot is found, AddTexture returns the current TexFile unchanged (17 here), shows a
  // message and sets UsefulCountDown to 12.
  g.gfx.TexFile = 17;
  EXPECT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", -1), 17);
  EXPECT_EQ(Message(), "No available slot!");
  EXPECT_EQ(g.ui.UsefulCountDown, 12);
  for (const auto& name : g.gfx.TexFileName) EXPECT_EQ(name, "\\default\\x.bmp");
  // A slot number outside the table (a damaged map) is no slot either.
  g.ui.MessageWindowOn = false;
  // Slot 3 is freed, yet the out-of-range numbers 254 and -7 are still refused. They do not fall
  // back to the free slot, and slot 3 stays empty.
  g.gfx.TexFileName[3].clear();
  EXPECT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", 254), 17);
  EXPECT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", -7), 17);
  EXPECT_EQ(Message(), "No available slot!");
  EXPECT_TRUE(g.gfx.TexFileName[3].empty());
}

TEST_F(SurfacesTest, OversizedBitmapIsLoadedWithAWarning) {
  WriteSheet("default/wide.bmp", 700, 300, kGreen);
  const int16_t slot = graphics::AddTexture(g, "\\default\\wide.bmp", -1);
  EXPECT_EQ(slot, 0);
  // A 700 by 300 bitmap is wider than 640. It is still loaded, but the message window warns, and
  // TexDesc keeps the true width of 700.
  EXPECT_EQ(Message(), "Max bitmap size 640 x 1600 !");
  ASSERT_NE(g.gfx.TexSurf[0], nullptr);
  EXPECT_EQ(g.gfx.TexDesc[0].Right, 700);
  // Usable: tile 0 draws.
  Visible(0, 0, 0, 0);
  g.map.TexMiddle(0, 0) = 0;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(px(10, 10), kGreen);
}

// Each bad name in the table is tried two ways. Given slot 4, the call empties that slot and
// returns -1. Given -1, the call claims no slot at all. No bad name opens the message window.
TEST_F(SurfacesTest, UnloadableNamesLeaveTheSlotEmpty) {
  WriteSheet("default/a.bmp", 64, 64, kRed);
  WriteSheet("default/q?.bmp", 64, 64, kRed);
  fx_.root().Write("default/fake.bmp", "this is text");
  // A real bitmap in a folder beside the application folder.
  testsupport::TempDir beside;
  // o.bmp is a valid bitmap, so the names that reach it are refused because of where the file
  // lies, not what it holds.
  beside.Write("o.bmp", Bmp(*Sheet(64, 64, kRed)));
  const std::string beside_name = std::filesystem::path(beside.path()).filename().string();
  const std::string app_name = std::filesystem::path(fx_.root().path()).filename().string();
  const std::string names[] = {
      "\\default\\missing.bmp", "\\default\\fake.bmp", "\\default\\q?.bmp",
      "\\..\\" + beside_name + "\\o.bmp", "\\default\\..\\..\\" + beside_name + "\\o.bmp", "",
  };
  for (const std::string& name : names) {
    // Slot 4 is filled again on each pass, so every failing call must be the one that empties it.
    ASSERT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", 4), 4);
    EXPECT_EQ(graphics::AddTexture(g, name, 4), -1) << name;
    EXPECT_EQ(g.gfx.TexFileName[4], "") << name;
    EXPECT_EQ(g.gfx.TexSurf[4], nullptr) << name;
    EXPECT_EQ(graphics::AddTexture(g, name, -1), -1) << name;
    EXPECT_EQ(g.gfx.TexFileName[0], "") << name;
  }
  EXPECT_FALSE(g.ui.MessageWindowOn);
  // A name that climbs out and back in is inside the folder, and loads.
  EXPECT_EQ(graphics::AddTexture(g, "\\..\\" + app_name + "\\default\\a.bmp", 5), 5);
}

// Slot numbers 254, 300 and -1 are refused as internal, and ChangeMade is still set even though
// nothing was removed.
TEST_F(SurfacesTest, RemoveTextureRefusesInternalAndLastSlots) {
  for (int16_t slot : {254, 300, -1}) {
    g.map.ChangeMade = false;
    g.ui.MessageWindowOn = false;
    graphics::RemoveTexture(g, slot);
    EXPECT_EQ(Message(), "Can't remove: internal.") << slot;
    EXPECT_TRUE(g.map.ChangeMade);
  }
  // Slot 6 is the only named slot here, so removing it would leave no texture file, and
  // RemoveTexture refuses.
  g.gfx.TexFileName[6] = "\\default\\only.bmp";
  g.map.ChangeMade = false;
  g.ui.MessageWindowOn = false;
  graphics::RemoveTexture(g, 6);
  EXPECT_EQ(Message(), "Can't remove: last file.");
  EXPECT_EQ(g.gfx.TexFileName[6], "\\default\\only.bmp");
  EXPECT_TRUE(g.map.ChangeMade);
}

TEST_F(SurfacesTest, RemoveTextureSelectsTheLowestRemainingSlot) {
  WriteSheet("default/a.bmp", 64, 64, kRed);
  for (int16_t slot : {2, 5, 9}) ASSERT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", slot), slot);
  // A name of one character does not count as a file, so slot 1 is passed over when the lowest
  // remaining slot is chosen.
  g.gfx.TexFileName[1] = "\\";  // one character: not a file
  g.gfx.TexFile = 9;
  // Removing the selected slot clears its name, surface and TexDesc, and moves TexFile to the
  // lowest slot that still has a file: 9 goes to 2, then removing 2 gives 5.
  graphics::RemoveTexture(g, 9);
  EXPECT_EQ(g.gfx.TexFile, 2);
  EXPECT_EQ(g.gfx.TexFileName[9], "");
  EXPECT_EQ(g.gfx.TexSurf[9], nullptr);
  EXPECT_EQ(g.gfx.TexDesc[9], Rect{});
  graphics::RemoveTexture(g, 2);
  EXPECT_EQ(g.gfx.TexFile, 5);
  EXPECT_FALSE(g.ui.MessageWindowOn);
}

TEST_F(SurfacesTest, ClearTexturesEmptiesEverySlot) {
  WriteSheet("default/a.bmp", 64, 64, kRed);
  graphics::AddTexture(g, "\\default\\a.bmp", 0);
  graphics::AddTexture(g, "\\default\\a.bmp", 253);
  // Slots 0 and 253 are both filled first. ClearTextures must empty every slot and leave TexFile
  // at 254.
  graphics::ClearTextures(g);
  for (int i = 0; i < graphics::kTextureSlots; ++i) {
    EXPECT_EQ(g.gfx.TexFileName[i], "");
    EXPECT_EQ(g.gfx.TexSurf[i], nullptr);
  }
  EXPECT_EQ(g.gfx.TexFile, 254);
}

TEST_F(SurfacesTest, SlotsEmptiedForANewMapGiveBackPicturesOfUnchangedFiles) {
  WriteFixedSheets();
  WriteSheet("default/a.bmp", 64, 64, kRed);
  WriteSheet("default/b.bmp", 64, 64, kBlue);
  WriteSheet("default/c.bmp", 64, 64, kGreen);
  WriteSheet("default/d.bmp", 64, 64, kGreen);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", 0), 0);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\b.bmp", 1), 1);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\c.bmp", 2), 2);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\d.bmp", 3), 3);
  // The raw pointers are kept to check later whether AddTexture gave back the same surface objects
  // or loaded new ones.
  const platform::Surface* a = g.gfx.TexSurf[0].get();
  const platform::Surface* b = g.gfx.TexSurf[1].get();
  const platform::Surface* c = g.gfx.TexSurf[2].get();
  const platform::Surface* d = g.gfx.TexSurf[3].get();

  // Meanwhile the level maker paints c.bmp over at another size, and d.bmp
  // at the same size a second later.
  WriteSheet("default/c.bmp", 32, 64, kWhite);
  // d.bmp keeps its size and content shape; only its write time is moved a second later, so the
  // time alone marks it as changed. c.bmp instead changes size.
  WriteSheet("default/d.bmp", 64, 64, kWhite);
  const std::string d_host = fx_.root().path() + "/default/d.bmp";
  std::filesystem::last_write_time(d_host, std::filesystem::last_write_time(d_host) + std::chrono::seconds(1));

  // ClearTextures empties the slots but keeps the surfaces aside in SpareSheets. A later
  // AddTexture of an unchanged file takes its surface back, even into a different slot (a.bmp
  // moves from 0 to 7).
  graphics::ClearTextures(g);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.gfx.TexSurf[i], nullptr);
  // Unchanged files give their pictures back, in whatever slot names them;
  // changed ones are read again.
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\a.bmp", 7), 7);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\b.bmp", 1), 1);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\c.bmp", 2), 2);
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\d.bmp", 3), 3);
  EXPECT_EQ(g.gfx.TexSurf[7].get(), a);
  EXPECT_EQ(g.gfx.TexSurf[1].get(), b);
  EXPECT_NE(g.gfx.TexSurf[2].get(), c);
  EXPECT_NE(g.gfx.TexSurf[3].get(), d);
  EXPECT_EQ(g.gfx.TexSurf[7]->Pixel(0, 0), kRed);
  EXPECT_EQ(g.gfx.TexSurf[2]->Pixel(0, 0), kWhite);
  // c.bmp is read again, so TexDesc has its new 32 by 64 size.
  EXPECT_EQ(g.gfx.TexDesc[2], (Rect{0, 0, 32, 64}));
  EXPECT_EQ(g.gfx.TexSurf[3]->Pixel(0, 0), kWhite);
  // DropSpareSheets discards every kept surface that was not taken back.
  graphics::DropSpareSheets(g);
  EXPECT_TRUE(g.gfx.SpareSheets.empty());

  // A picture put aside is not handed out after the display was lost.
  graphics::ClearTextures(g);
  ASSERT_FALSE(g.gfx.SpareSheets.empty());
  // InitSurfaces also empties SpareSheets, so no surface kept before a display loss is handed out
  // afterwards.
  ASSERT_TRUE(graphics::InitSurfaces(g, nullptr));
  EXPECT_TRUE(g.gfx.SpareSheets.empty());
}

TEST_F(SurfacesTest, PreviewIsScaledToFitItsBox) {
  const struct {
    // Each case is a source size w by h and the expected preview size pw by ph.
    int32_t w, h, pw, ph;
  } cases[] = {{300, 100, 128, 42}, {100, 300, 42, 128}, {50, 50, 128, 128}, {64, 32, 128, 64},
               {1000, 3, 128, 1}};
  // The preview is scaled to fit 128 by 128 and keeps its aspect ratio, rounding down with a floor
  // of one pixel. For example, 300 x 100 gives 128 x 42 (100 * 128 / 300 = 42.7), 1000 x 3 gives
  // 128 x 1 (0.384 raised to 1), and 50 x 50 is scaled up to 128 x 128.
  for (const auto& c : cases) {
    WriteSheet("default/p.bmp", c.w, c.h, kRed);
    graphics::LoadPreview(g, fx_.DefaultFolder() + "\\p.bmp");
    ASSERT_TRUE(g.gfx.PreviewOn) << c.w << "x" << c.h;
    EXPECT_EQ(g.gfx.SurfPreview->Width(), c.pw) << c.w << "x" << c.h;
    EXPECT_EQ(g.gfx.SurfPreview->Height(), c.ph) << c.w << "x" << c.h;
    EXPECT_EQ(g.gfx.SurfPreview->Pixel(0, 0), kRed);
    EXPECT_TRUE(g.gfx.SurfPreview->ColorKey());
  }
  fx_.root().Write("default/m.qgm", "QGM not a picture");
  // A file that is not a bitmap turns the preview off and frees its surface; a missing file also
  // leaves it off.
  graphics::LoadPreview(g, fx_.DefaultFolder() + "\\m.qgm");
  EXPECT_FALSE(g.gfx.PreviewOn);
  EXPECT_EQ(g.gfx.SurfPreview, nullptr);
  graphics::LoadPreview(g, fx_.DefaultFolder() + "\\none.bmp");
  EXPECT_FALSE(g.gfx.PreviewOn);
}

TEST_F(SurfacesTest, ReleaseSurfacesDropsThePreviewToo) {
  WriteFixedSheets();
  ASSERT_TRUE(graphics::InitSurfaces(g, nullptr));
  graphics::LoadPreview(g, fx_.DefaultFolder() + "\\edit.bmp");
  ASSERT_TRUE(g.gfx.PreviewOn);
  // A display loss reloads the sheets but leaves the preview alone.
  const platform::Surface* preview = g.gfx.SurfPreview.get();
  ASSERT_TRUE(graphics::InitSurfaces(g, nullptr));
  // The second InitSurfaces keeps the very same preview surface object.
  EXPECT_EQ(g.gfx.SurfPreview.get(), preview);
  // ReleaseSurfaces frees the fixed sheets and the preview, and clears PreviewOn.
  graphics::ReleaseSurfaces(g);
  EXPECT_EQ(g.gfx.SurfPreview, nullptr);
  EXPECT_EQ(g.gfx.SurfActor, nullptr);
  EXPECT_FALSE(g.gfx.PreviewOn);
}

}  // namespace
}  // namespace gfxtest
