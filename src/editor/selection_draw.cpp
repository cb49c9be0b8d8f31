// The selection drawn over the world in edit mode: a frame round the
// selected cells, and while a paste waits for its click, the clipboard at
// the cell under the mouse, blended half and half with the map it would
// replace (an empty cell of the clipboard shows as the background colour it
// leaves), its coins, its dudes framed in red, and a frame round the whole clipboard
// (cells beyond the map's edge are not drawn: they would not land).
#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "game/game.h"
#include "graphics/draw_internal.h"
#include "graphics/gfx_state.h"
#include "graphics/graphics.h"
#include "platform/surface.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {
namespace {

using platform::Rect;

const uint16_t kBlack = platform::Rgb565(0, 0, 0);
const uint16_t kWhite = platform::Rgb565(255, 255, 255);
const uint16_t kYellow = platform::Rgb565(255, 220, 0);
const uint16_t kRed = platform::Rgb565(255, 40, 40);
// A coin cell's coin on the actor sheet, as the world draws it.
const Rect kCoin{192, 192, 256, 256};

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -1000000, 1000000)); }

// The screen rectangle of a rectangle of cells.
Rect OnScreen(const Game& g, const CellRect& r) {
  return Rect{world::ScreenX(g, world::WorldPixel(r.left)), world::ScreenY(g, world::WorldPixel(r.top)),
              world::ScreenX(g, world::WorldPixel(r.right + 1)), world::ScreenY(g, world::WorldPixel(r.bottom + 1))};
}

// A frame of `width` pixels inside r.
void Outline(Game& g, const Rect& r, int32_t width, uint16_t colour) {
  graphics::FillBack(g, Rect{r.Left, r.Top, r.Right, r.Top + width}, colour);
  graphics::FillBack(g, Rect{r.Left, r.Bottom - width, r.Right, r.Bottom}, colour);
  graphics::FillBack(g, Rect{r.Left, r.Top + width, r.Left + width, r.Bottom - width}, colour);
  graphics::FillBack(g, Rect{r.Right - width, r.Top + width, r.Right, r.Bottom - width}, colour);
}

// Two pixels of a colour between single black lines, so that it reads on any
// tile.
void Frame(Game& g, const Rect& r, uint16_t colour) {
  Outline(g, Rect{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}, 4, kBlack);
  Outline(g, Rect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, 2, colour);
}

// Half of each of two 5-6-5 pixels.
uint16_t Half(uint16_t a, uint16_t b) {
  constexpr uint16_t kHalfMask = 0x7BEF;  // each component's top bit clear after the shift
  return static_cast<uint16_t>(((a >> 1) & kHalfMask) + ((b >> 1) & kHalfMask));
}

void DrawPreview(Game& g) {
  const SelectionState& s = g.editor.Selection;
  const Clipboard& c = s.clip;
  const CellPoint at = CellAt(g, g.editor.theLastX, g.editor.theLastY);
  const int ax = at.column, ay = at.row;
  const CellRect whole{ax, ay, ax + c.width - 1, ay + c.height - 1};
  const CellRect lands = InsideMap(g, whole);
  platform::Surface& back = g.display().Back();
  const graphics::detail::Bounds screen = graphics::detail::ScreenBounds(g);
  if (!lands.Empty()) {
    const Rect r = OnScreen(g, lands);
    const int32_t left = Clamp32(std::max<int64_t>(r.Left, screen.left));
    const int32_t top = Clamp32(std::max<int64_t>(r.Top, screen.top));
    const int32_t right = Clamp32(std::min<int64_t>(r.Right, screen.right));
    const int32_t bottom = Clamp32(std::min<int64_t>(r.Bottom, screen.bottom));
    if (left < right && top < bottom) {
      // The map under the preview, kept to be blended with it.
      const size_t w = static_cast<size_t>(right - left);
      static std::vector<uint16_t> under;
      under.resize(w * static_cast<size_t>(bottom - top));
      for (int32_t y = top; y < bottom; ++y) {
        std::copy_n(back.Row(y) + left, w, under.begin() + static_cast<ptrdiff_t>(w * (y - top)));
      }
      graphics::FillBack(g, Rect{left, top, right, bottom}, g.map.BGColor);
      // Only the cells on the screen are drawn.
      const int cam_left = static_cast<int>(std::floor((g.map.camX - g.W() / 2.0) / world::kCellPixels));
      const int cam_top = static_cast<int>(std::floor((g.map.camY - g.H() / 2.0) / world::kCellPixels));
      const int first_x = std::max(lands.left, cam_left), first_y = std::max(lands.top, cam_top);
      const int last_x = std::min(lands.right, cam_left + g.W() / world::kCellPixels + 1);
      const int last_y = std::min(lands.bottom, cam_top + g.H() / world::kCellPixels + 1);
      const graphics::GfxState& hide = g.gfx;
      for (int y = first_y; y <= last_y; ++y) {
        const int64_t sy = world::ScreenY(g, world::WorldPixel(y));
        for (int x = first_x; x <= last_x; ++x) {
          const int64_t sx = world::ScreenX(g, world::WorldPixel(x));
          const world::Cell& cell = c.At(x - ax, y - ay);
          if (!hide.HideBack) graphics::detail::DrawTile(g, cell.Back, sx, sy);
          if (!hide.HideFront) graphics::detail::DrawTile(g, cell.Middle, sx, sy);
          if (!hide.HideDudes && cell.Clip == world::kClipCoin) {
            graphics::detail::Sprite(g, g.gfx.SurfActor.get(), kCoin, sx, sy, world::kCellPixels,
                                     world::kCellPixels, false, screen);
          }
          if (!hide.HideTop) graphics::detail::DrawTile(g, cell.Front, sx, sy);
        }
      }
      for (int32_t y = top; y < bottom; ++y) {
        uint16_t* row = back.Row(y) + left;
        const uint16_t* was = under.data() + w * static_cast<size_t>(y - top);
        for (size_t x = 0; x < w; ++x) row[x] = Half(row[x], was[x]);
      }
    }
    for (const actors::DudeInfo& d : c.dudes) {
      if (!lands.Contains(ax + d.X, ay + d.Y)) continue;
      const int32_t sx = world::ScreenX(g, world::WorldPixel(ax + d.X, d.FineX));
      const int32_t sy = world::ScreenY(g, world::WorldPixel(ay + d.Y, d.FineY));
      Outline(g, Rect{sx, sy, sx + world::kCellPixels, sy + world::kCellPixels}, 2, kRed);
    }
  }
  Frame(g, OnScreen(g, whole), kYellow);
}

}  // namespace

void DrawSelection(Game& g) {
  if (!g.session.EditMode) return;
  const SelectionState& s = g.editor.Selection;
  if (!s.rect.Empty()) Frame(g, OnScreen(g, s.rect), kWhite);
  if (s.pasting && !s.clip.Empty()) DrawPreview(g);
}

}  // namespace editor
