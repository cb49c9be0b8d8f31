// The map picture (qvk-map render and the editor's overview): at full size
// the layers as the world drawing makes them; shrunk, the mean of each
// layer over the background; the marks; hidden layers; the missing-sheet
// marker; a sheet changed in its slot; a view cut to its target.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/game.h"
#include "graphics/graphics.h"
#include "graphics/map_picture.h"
#include "platform/bmp.h"
#include "platform/surface.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace graphics {
namespace {

using platform::Rect;
using platform::Surface;

constexpr uint16_t kBlue = 0x001F, kRed = 0xF800, kGreen = 0x07E0;

class MapPicture : public ::testing::Test {
 protected:
  MapPicture() : g(fx_.game()) {
    g.map.X_MAX = 3;
    g.map.Y_MAX = 3;
    g.map.BGColor = kBlue;
  }
  const testsupport::TempDir& fx_root() const { return fx_.root(); }
  // A keyed sheet in a slot, its pixels from a rule.
  template <typename Rule>
  void Sheet(int slot, Rule rule) {
    auto s = std::make_unique<Surface>(640, 256);
    for (int32_t y = 0; y < 256; ++y)
      for (int32_t x = 0; x < 640; ++x) s->SetPixel(x, y, rule(x, y));
    s->SetColorKey(true);
    g.gfx.TexSurf[static_cast<size_t>(slot)] = std::move(s);
    g.gfx.TexFileName[static_cast<size_t>(slot)] = "\\default\\sheet" + std::to_string(slot) + ".bmp";
    g.gfx.TexDesc[static_cast<size_t>(slot)] = Rect{0, 0, 640, 256};
    ++g.gfx.SheetChanges;
  }
  Surface Draw(double scale, int32_t w, int32_t h, double left = 0, double top = 0) {
    Surface out(w, h);
    MapPictureView view;
    view.dest = Rect{0, 0, w, h};
    view.left = left;
    view.top = top;
    view.scale = scale;
    DrawMapPicture(g, out, view);
    return out;
  }

 private:
  testsupport::GameFixture fx_;

 protected:
  Game& g;
};

// At full size the picture is what the frame draws of the map's layers.
TEST_F(MapPicture, AtFullSizeItIsTheWorldDrawingOfTheLayers) {
  g.map.X_MAX = 19;
  g.map.Y_MAX = 13;
  auto noise = [](uint32_t seed) {
    return [seed](int32_t x, int32_t y) {
      const uint32_t v = (static_cast<uint32_t>(x * 7 + y * 13) + seed) * 2654435761u;
      return (v >> 28) < 4 ? uint16_t{0} : static_cast<uint16_t>((v >> 8) | 1);
    };
  };
  for (int slot = 0; slot < 3; ++slot) Sheet(slot, noise(static_cast<uint32_t>(slot * 101)));
  for (int y = 0; y <= g.map.Y_MAX; ++y) {
    for (int x = 0; x <= g.map.X_MAX; ++x) {
      if ((x + y) % 3) g.map.TexBack(x, y) = world::MakeTile(0, (x * 3 + y) % 40);
      if ((x * y) % 4 == 1) g.map.TexMiddle(x, y) = world::MakeTile(1, (x + y * 5) % 40);
      if (x % 5 == 2) g.map.TexFront(x, y) = world::MakeTile(2, (x * 11 + y) % 40);
    }
  }
  g.map.camX = g.W() / 2;
  g.map.camY = g.H() / 2;
  DrawBackground(g);
  world::ComputeVisibleCells(g);
  DrawBackAndMiddle(g);
  DrawFront(g);
  const Surface picture = Draw(1.0, g.W(), g.H());
  const Surface& screen = g.display().Back();
  int64_t differ = 0;
  for (int32_t y = 0; y < g.H(); ++y)
    for (int32_t x = 0; x < g.W(); ++x) differ += picture.Pixel(x, y) != screen.Pixel(x, y);
  EXPECT_EQ(differ, 0);
}

// Shrunk, a pixel is the mean of each layer's opaque pixels laid over the
// background in the share they cover: here a tile whose left half is
// transparent and whose right half is red, over blue.
TEST_F(MapPicture, ShrunkEachPixelIsTheMeanOfWhatItStandsFor) {
  Sheet(0, [](int32_t x, int32_t) { return x % 64 < 32 ? uint16_t{0} : kRed; });
  g.map.TexMiddle(0, 0) = world::MakeTile(0, 0);
  const Surface one = Draw(1.0 / 64, 4, 4);
  EXPECT_EQ(one.Pixel(0, 0), (16 << 11) | 15) << "half red over blue";
  EXPECT_EQ(one.Pixel(1, 0), kBlue);
  const Surface two = Draw(1.0 / 32, 8, 8);
  EXPECT_EQ(two.Pixel(0, 0), kBlue);
  EXPECT_EQ(two.Pixel(1, 1), kRed);
  // At a scale between two sizes the cell's block still shows its samples.
  const Surface between = Draw(3.0 / 64, 12, 12);
  EXPECT_EQ(between.Pixel(0, 1), kBlue);
  EXPECT_EQ(between.Pixel(2, 1), kRed);
}

TEST_F(MapPicture, MarksFrameTheirCells) {
  g.map.ItemStatus(1, 1) = world::kItemDoor;
  g.map.ItemStatus(2, 2) = world::kItemMonster;
  g.map.ItemStatus(3, 3) = world::kItemNothing;
  const uint16_t door = platform::Rgb565(40, 255, 40), monster = platform::Rgb565(255, 40, 40);
  struct Case {
    double scale;
    int32_t x, y;
    uint16_t colour;
    const char* what;
  } const cases[] = {
      {1.0, 64, 90, door, "full size: the frame's outer column"},
      {1.0, 66, 90, door, "full size: three pixels wide"},
      {1.0, 67, 90, kBlue, "full size: inside the frame"},
      {1.0, 127, 70, door, "full size: the right side"},
      {1.0, 128, 70, kBlue, "full size: beside the frame"},
      {1.0, 150, 128, monster, "full size: another item's colour"},
      {1.0 / 8, 8, 12, door, "an eighth: one pixel wide"},
      {1.0 / 8, 9, 12, kBlue, "an eighth: inside"},
      {1.0 / 64, 1, 1, door, "a pixel a cell: the whole pixel"},
      {1.0 / 64, 2, 2, monster, "a pixel a cell: the monster"},
      {1.0 / 64, 3, 3, kBlue, "a pixel a cell: no item, no mark"},
  };
  for (const Case& c : cases) {
    const Surface s = Draw(c.scale, 256, 256);
    EXPECT_EQ(s.Pixel(c.x, c.y), c.colour) << c.what;
  }
  EXPECT_EQ(MarkOf(world::kItemDoor).colour, RGB(40, 255, 40));
  EXPECT_EQ(MarkOf(world::kItemNothing).word, nullptr);
}

TEST_F(MapPicture, HiddenLayersAndMissingSheets) {
  Sheet(0, [](int32_t, int32_t) { return kRed; });
  g.map.TexBack(0, 0) = world::MakeTile(0, 0);
  g.map.TexFront(1, 0) = world::MakeTile(0, 0);
  // Slot 5 has no sheet: its cells show the editor's marker in the corner.
  g.map.TexMiddle(2, 0) = world::MakeTile(5, 0);
  auto edit = std::make_unique<Surface>(64, 400);
  edit->Clear(kGreen);
  g.gfx.SurfEdit2 = std::move(edit);
  ++g.gfx.SheetChanges;

  Surface s = Draw(1.0, 256, 64);
  EXPECT_EQ(s.Pixel(10, 10), kRed);
  EXPECT_EQ(s.Pixel(74, 10), kRed);
  EXPECT_EQ(s.Pixel(128 + 5, 5), kGreen) << "the marker";
  EXPECT_EQ(s.Pixel(128 + 20, 20), kBlue) << "beside the marker";

  g.gfx.HideBack = true;
  s = Draw(1.0, 256, 64);
  EXPECT_EQ(s.Pixel(10, 10), kBlue) << "the back layer hidden";
  EXPECT_EQ(s.Pixel(74, 10), kRed);
  g.gfx.HideTop = true;
  s = Draw(1.0, 256, 64);
  EXPECT_EQ(s.Pixel(74, 10), kBlue) << "the front layer hidden";
}

// A new sheet in a slot (loaded from its file) shows at once, whatever the
// picture kept of the old one.
TEST_F(MapPicture, ANewSheetInASlotShowsAtOnce) {
  for (const auto& [file, colour] : {std::pair{"red.bmp", kRed}, std::pair{"green.bmp", kGreen}}) {
    Surface sheet(64, 64);
    sheet.Clear(colour);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp24(sheet, bytes));
    fx_root().Write(std::string("default/") + file, bytes);
  }
  g.map.TexMiddle(0, 0) = world::MakeTile(0, 0);
  ASSERT_EQ(AddTexture(g, "\\default\\red.bmp", 0), 0);
  EXPECT_EQ(Draw(1.0 / 16, 16, 16).Pixel(1, 1), kRed);
  ASSERT_EQ(AddTexture(g, "\\default\\green.bmp", 0), 0);
  EXPECT_EQ(Draw(1.0 / 16, 16, 16).Pixel(1, 1), kGreen);
}

// The view: the map pixel at the corner, and a destination partly outside
// the target (cut to it; nothing outside is written).
TEST_F(MapPicture, TheViewIsCutToItsTarget) {
  g.map.ItemStatus(3, 3) = world::kItemPrize;
  const uint16_t prize = platform::Rgb565(255, 230, 0);
  EXPECT_EQ(Draw(1.0, 64, 64, 192, 192).Pixel(0, 0), prize);
  Surface out(100, 100);
  out.Clear(kGreen);
  MapPictureView view;
  view.dest = Rect{50, -20, 400, 60};
  view.scale = 1.0 / 4;
  DrawMapPicture(g, out, view);
  EXPECT_EQ(out.Pixel(49, 10), kGreen);
  EXPECT_EQ(out.Pixel(50, 0), kBlue);
  EXPECT_EQ(out.Pixel(50 + 48, 48 - 20), prize);
  EXPECT_EQ(out.Pixel(60, 60), kGreen);
  // Nothing at all for a destination outside the target.
  view.dest = Rect{200, 200, 300, 300};
  DrawMapPicture(g, out, view);
  EXPECT_EQ(out.Pixel(99, 99), kGreen);
}

}  // namespace
}  // namespace graphics
