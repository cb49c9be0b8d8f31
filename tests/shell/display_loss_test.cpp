// Losing the display and getting it back: the game pauses with "PAUSED",
// nothing is flipped, and every picture is reloaded from its file before the
// next frame is drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/graphics.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "game/game.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

// Builds a w by h picture filled with one 16-bit colour and returns the bytes of a 24-bit BMP file
// of it. The tests read pixel (0, 0) back to tell which file a surface was loaded from. The 64 x
// 64 default fits the fixed sheets, while the tile sheet is written at 640 x 128.
std::string SheetBytes(uint16_t colour, int w = 64, int h = 64) {
  platform::Surface s(w, h);
  s.Clear(colour);
  std::string bytes;
  EXPECT_TRUE(platform::EncodeBmp24(s, bytes));
  return bytes;
}

// Each test gets a fresh game whose folder holds the four fixed sheets in one colour and a tile
// sheet in another, so shell::Init finds every picture it loads.
class DisplayLoss : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();

  void SetUp() override {
    for (const char* name : {"edit.bmp", "actor.bmp", "text.bmp", "player.bmp"}) {
      fx.root().Write(std::string("default/") + name, SheetBytes(0x07E0));
    }
    fx.root().Write("default/tiles.bmp", SheetBytes(0x001F, 640, 128));
    std::string error;
    ASSERT_TRUE(shell::Init(g, &error)) << error;
  }

  // The host clock moves 16 ms before each frame, so every frame's clock step sees time pass.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      fx.host().clock().Advance(16);
      shell::RunFrame(g);
    }
  }
};

TEST_F(DisplayLoss, NothingIsUpdatedOrFlippedWhileLost) {
  Frames(1);
  EXPECT_EQ(fx.host().Flips(), 0);  // the first frame has no earlier check to agree with
  Frames(2);
  EXPECT_EQ(fx.host().Flips(), 2);

  // From here on the host reports the display as lost. None of the five frames may flip, they must
  // set the centre text, and SineAngle must stay put, which shows that no update ran.
  fx.host().SetDisplayLost(true);
  const double sine = g.clock.SineAngle;
  Frames(5);
  EXPECT_EQ(fx.host().Flips(), 2);
  EXPECT_EQ(g.gfx.CenterText, "PAUSED");
  EXPECT_EQ(g.clock.SineAngle, sine);  // no update ran
  EXPECT_TRUE(g.shell.DisplayLost);

  // Lost between two frames: the frame that sees it back reloads and shows.
  fx.host().SetDisplayLost(false);
  Frames(1);
  EXPECT_FALSE(g.shell.DisplayLost);
  EXPECT_EQ(fx.host().Flips(), 3);
  EXPECT_NE(g.clock.SineAngle, sine);
  EXPECT_TRUE(g.shell.FrameError.empty()) << g.shell.FrameError;
}

// Whether a lost display pauses depends on SuspendControl. With control live (play) GamePaused is
// set; with control suspended (title, dialogs) it stays false, though "PAUSED" is still shown.
TEST_F(DisplayLoss, PlayIsPausedButTitleAndDialogsAreNot) {
  g.input.SuspendControl = false;
  fx.host().SetDisplayLost(true);
  Frames(1);
  EXPECT_TRUE(g.clock.GamePaused);

  g.clock.GamePaused = false;
  g.input.SuspendControl = true;
  Frames(1);
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "PAUSED");
}

// AddTexture puts the tile sheet in slot 3 and returns that slot. The files are rewritten in new
// colours while the display is lost, so after it returns, the new colour at pixel (0, 0) of both
// surfaces proves they were read from disk again.
TEST_F(DisplayLoss, PicturesAreReloadedFromTheirFiles) {
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\tiles.bmp", 3), 3);
  Frames(2);
  ASSERT_NE(g.gfx.SurfActor, nullptr);
  EXPECT_EQ(g.gfx.SurfActor->Pixel(0, 0), 0x07E0);

  fx.host().SetDisplayLost(true);
  Frames(2);
  fx.root().Write("default/actor.bmp", SheetBytes(0xF800));
  fx.root().Write("default/tiles.bmp", SheetBytes(0xFFE0, 640, 128));
  fx.host().SetDisplayLost(false);
  Frames(1);
  EXPECT_EQ(g.gfx.SurfActor->Pixel(0, 0), 0xF800);
  ASSERT_NE(g.gfx.TexSurf[3], nullptr);
  EXPECT_EQ(g.gfx.TexSurf[3]->Pixel(0, 0), 0xFFE0);
}

// A removed tile sheet leaves FrameError empty and keeps the slot's file name. A removed text.bmp,
// one of the fixed sheets, sets FrameError instead.
TEST_F(DisplayLoss, AGoneTileSheetKeepsItsSlotButAGoneFixedSheetIsFatal) {
  ASSERT_EQ(graphics::AddTexture(g, "\\default\\tiles.bmp", 3), 3);
  fx.host().SetDisplayLost(true);
  Frames(1);
  std::filesystem::remove(fx.root().path() + "/default/tiles.bmp");
  fx.host().SetDisplayLost(false);
  Frames(1);
  EXPECT_TRUE(g.shell.FrameError.empty()) << g.shell.FrameError;
  EXPECT_EQ(g.gfx.TexFileName[3], "\\default\\tiles.bmp");  // an unsaved map keeps its texture list

  fx.host().SetDisplayLost(true);
  Frames(1);
  std::filesystem::remove(fx.root().path() + "/default/text.bmp");
  fx.host().SetDisplayLost(false);
  Frames(1);
  EXPECT_FALSE(g.shell.FrameError.empty());
}

}  // namespace
