// The journey's pictures: the world map's flags over finished levels and
// its label naming the level under the player, the level-clear picture, and
// a line of text across the screen.
#include <algorithm>
#include <string>

#include "base/numeric.h"
#include "game/game.h"
#include "game/levels.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "platform/text_encoding.h"
#include "world/numbers.h"
#include "world/world.h"

namespace graphics {
namespace {

constexpr int32_t kBlack = RGB(0, 0, 0);
constexpr int32_t kWhite = RGB(255, 255, 255);
constexpr int32_t kGrey = RGB(150, 150, 160);
// The bitmap font's glyphs.
constexpr int32_t kGlyphW = 16;
constexpr int32_t kGlyphH = 20;
// The finish flag's place on actor.bmp (tools/content/sheets.cpp puts it there).
constexpr platform::Rect kFlagPicture{576, 512, 640, 576};
// Where the flag stands against its door's cell on the world map.
constexpr double kFlagShiftX = 12;
constexpr double kFlagShiftY = -24;
// The HUD's coin and lives icons (decals 10 and 11).
constexpr int kCoinIcon = 10;
constexpr int kLivesIcon = 11;

// True when the bitmap font draws every character of the text.
bool BitmapFontHas(const Game& g, const std::string& text) {
  for (char c : text) {
    if (c == ' ') continue;
    if (GlyphRect(g, static_cast<uint8_t>(platform::Cp1252Upper(c))).Left == 0) return false;
  }
  return true;
}

void Picture(Game& g, const platform::Surface* sheet, const platform::Rect& src, int64_t x, int64_t y) {
  detail::Sprite(g, sheet, src, x, y, int64_t{src.Right} - src.Left, int64_t{src.Bottom} - src.Top, false,
                 detail::ScreenBounds(g));
}

// A black panel with a white line inside its edge, as the menus have.
void Panel(Game& g, const Rect& r) {
  FillBack(g, r, kBlack);
  FillBack(g, Rect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, kWhite);
  FillBack(g, Rect{r.Left + 5, r.Top + 5, r.Right - 5, r.Bottom - 5}, kBlack);
}

// Minutes and seconds: "1:05".
std::string Clock(int64_t ms) {
  const int64_t s = std::max<int64_t>(ms, 0) / 1000;
  const int64_t sec = s % 60;
  return std::to_string(s / 60) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

}  // namespace

void DrawCentredLine(Game& g, const std::string& text, int32_t y) {
  if (BitmapFontHas(g, text)) {
    PrintBitmapText(g, text, base::Nearest32(g.W() / 2.0 - kGlyphW / 2.0 * static_cast<double>(text.size())), y,
                    true);
    return;
  }
  // The font of the console and the editor has every character; about 7
  // pixels a character, centred as well as that allows.
  PrintText(g, text, base::Nearest32(g.W() / 2.0 - 3.5 * static_cast<double>(text.size())), y + 3, kWhite);
}

void DrawFinishedMarks(Game& g) {
  if (!g.session.OverMap || g.session.Finished.empty() || !g.gfx.SurfActor) return;
  const world::MapState& m = g.map;
  // Only the visible cells: the world map is small, but a maker's may not be.
  for (int y = std::max<int>(m.VisTop, 0); y <= std::min<int>(m.VisBottom, m.Y_MAX); ++y) {
    for (int x = std::max<int>(m.VisLeft, 0); x <= std::min<int>(m.VisRight, m.X_MAX); ++x) {
      if (m.ItemStatus(x, y) != world::kItemDoor) continue;
      const game::Level* level = game::LevelOfDoor(g, world::DoorName(m.ItemInfo(x, y)));
      if (!level || !game::Finished(g, *level)) continue;
      // Planted beside the node, its cloth above it: the node stays in view.
      Picture(g, g.gfx.SurfActor.get(), kFlagPicture,
              world::ScreenX(g, static_cast<double>(x) * world::kCellPixels + kFlagShiftX),
              world::ScreenY(g, static_cast<double>(y) * world::kCellPixels + kFlagShiftY));
    }
  }
}

void DrawLevelLabel(Game& g) {
  if (!g.session.OverMap || g.map.SlideAway != world::kNoSlide) return;
  const actors::DudeInfo& p = g.dudes.Dude[0];
  if (!world::InMap(g, p.X, p.Y) || g.map.ItemStatus(p.X, p.Y) != world::kItemDoor) return;
  const game::Level* level = game::LevelOfDoor(g, world::DoorName(g.map.ItemInfo(p.X, p.Y)));
  if (!level) return;
  const std::string text = level->number + " " + level->name;
  const bool done = game::Finished(g, *level);
  // The panel at the top, between the HUD's coins and lives; a finished
  // level shows its flag at the panel's right end.
  const int32_t width = static_cast<int32_t>(text.size()) * kGlyphW + 40 + (done ? 44 : 0);
  const int32_t left = base::Nearest32(g.W() / 2.0 - width / 2.0);
  const Rect panel{left, 12, left + width, 12 + kGlyphH + 26};
  Panel(g, panel);
  PrintBitmapText(g, text, left + 20, panel.Top + 13, true);
  if (done && g.gfx.SurfActor) {
    // The flag's cloth and pole, without the empty left half of its picture.
    const platform::Rect flag{kFlagPicture.Left + 14, kFlagPicture.Top + 2, kFlagPicture.Right - 2,
                              kFlagPicture.Top + 40};
    Picture(g, g.gfx.SurfActor.get(), flag, panel.Right - 58, panel.Top + 5);
  }
}

void DrawLevelClear(Game& g, int64_t shown_ms) {
  const game::LevelVisit& v = g.session.Cleared;
  const game::Level* level = game::LevelNamed(g, v.level);
  FillBack(g, Rect{0, 0, g.W(), g.H()}, kBlack);
  const int32_t cy = g.H() / 2;
  const int32_t cx = g.W() / 2;
  if (g.gfx.SurfActor) Picture(g, g.gfx.SurfActor.get(), kFlagPicture, cx - 40, cy - 210);
  DrawCentredLine(g, level ? level->number + " " + level->name : v.level, cy - 130);
  DrawCentredLine(g, "CLEAR!", cy - 90);

  // Three rows: an icon, a label and the value at the right.
  struct Row {
    int icon;  // a decal, or -1
    std::string label, value;
  };
  const Row rows[] = {
      {kCoinIcon, "COINS", std::to_string(std::max<int>(g.session.nCoins - v.coins_at_start, 0))},
      {-1, "TIME", Clock(v.played_ms)},
      {kLivesIcon, "LIVES LOST", std::to_string(v.deaths)},
  };
  int32_t y = cy - 30;
  for (const Row& r : rows) {
    if (r.icon >= 0 && g.gfx.SurfActor) {
      Picture(g, g.gfx.SurfActor.get(), g.gfx.DecalSrcRect[static_cast<size_t>(r.icon)], cx - 220, y - 12);
    }
    PrintBitmapText(g, r.label, cx - 160, y, true);
    PrintBitmapText(g, r.value, cx + 160 - static_cast<int32_t>(r.value.size()) * kGlyphW, y, true);
    y += 50;
  }
  // After a moment, what a key does.
  if (shown_ms >= 500) PrintText(g, "Any key to go on", cx - 56, cy + 140, kGrey);
}

}  // namespace graphics
