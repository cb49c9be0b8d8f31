// The whole map at a glance: the map's picture (graphics/map_picture, the
// one `qvk-map render` draws) shrunk to fit the screen under a caption, the
// camera's view framed on it. The game goes on underneath; the picture is
// drawn afresh every frame from the shrunk tiles the picture keeps.
#include "editor/overview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/dude_kinds.h"
#include "base/numeric.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "graphics/map_picture.h"
#include "input/control_states.h"
#include "platform/events.h"
#include "platform/keymap.h"
#include "platform/surface.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {
namespace {

using graphics::RGB;
using platform::Rect;

// The caption's height, and the margin round the picture.
constexpr int32_t kCaption = 20;
constexpr int32_t kMargin = 16;

double MapWidth(const Game& g) { return (g.map.X_MAX + 1.0) * world::kCellPixels; }
double MapHeight(const Game& g) { return (g.map.Y_MAX + 1.0) * world::kCellPixels; }

// A frame of the given width inside r, cut to the bounds.
void Frame(Game& g, const Rect& r, int32_t width, int32_t colour, const Rect& bounds) {
  auto fill = [&](int32_t l, int32_t t, int32_t rr, int32_t b) {
    const Rect cut{std::max(l, bounds.Left), std::max(t, bounds.Top), std::min(rr, bounds.Right),
                   std::min(b, bounds.Bottom)};
    if (cut.Right > cut.Left && cut.Bottom > cut.Top) graphics::FillBack(g, cut, colour);
  };
  fill(r.Left, r.Top, r.Right, r.Top + width);
  fill(r.Left, r.Bottom - width, r.Right, r.Bottom);
  fill(r.Left, r.Top, r.Left + width, r.Bottom);
  fill(r.Right - width, r.Top, r.Right, r.Bottom);
}

}  // namespace

OverviewLayout LayoutOverview(const Game& g) {
  const int32_t room_w = std::max(1, g.W() - 2 * kMargin);
  const int32_t room_h = std::max(1, g.H() - kCaption - 2 * kMargin);
  const double scale = std::min({1.0, room_w / MapWidth(g), room_h / MapHeight(g)});
  const int32_t w = std::max(1, static_cast<int32_t>(std::floor(MapWidth(g) * scale)));
  const int32_t h = std::max(1, static_cast<int32_t>(std::floor(MapHeight(g) * scale)));
  const int32_t left = kMargin + (room_w - w) / 2;
  const int32_t top = kCaption + kMargin + (room_h - h) / 2;
  return OverviewLayout{Rect{left, top, left + w, top + h}, scale};
}

void OpenOverview(Game& g) { input::Redirect(g, input::state::kOverview); }

void CloseOverview(Game& g) {
  if (input::InState(g, input::state::kOverview)) input::ClearControlState(g);
}

void OverviewKey(Game& g, int16_t key_code) {
  if (key_code == platform::vk::kTab || key_code == platform::vk::kEsc) CloseOverview(g);
}

bool OverviewMouseDown(Game& g, int16_t button, float x, float y) {
  if (!input::InState(g, input::state::kOverview)) return false;
  if (button == platform::kLeftButton) {
    const OverviewLayout o = LayoutOverview(g);
    const double mx = std::clamp((x - o.picture.Left) / o.scale, 0.0, MapWidth(g) - 1);
    const double my = std::clamp((y - o.picture.Top) / o.scale, 0.0, MapHeight(g) - 1);
    // The editor's camera follows the player: the player goes to the cell
    // (standing still there, as Ctrl+right click puts it), the camera's
    // centre on the point.
    actors::DudeInfo& p = g.dudes.Dude[0];
    p.X = static_cast<int16_t>(std::clamp<int32_t>(base::Floor32(mx / world::kCellPixels), 0, g.map.X_MAX));
    p.Y = static_cast<int16_t>(std::clamp<int32_t>(base::Floor32(my / world::kCellPixels), 0, g.map.Y_MAX));
    p.FineX = p.FineY = 0;
    p.Speed = p.Fall = 0;
    p.StoreOld();
    if (p.Kind == actors::kDeadPlayer) world::LocatePlayer(g, actors::kSmallPlayer, "alreadythere");
    if (g.dudes.Dude[0].Kind != actors::kSmallPlayer) g.dudes.Dude[0].Y -= 1;
    g.map.camX = base::Nearest32(mx);
    g.map.camY = base::Nearest32(my);
  }
  CloseOverview(g);
  return true;
}

void DrawOverview(Game& g) {
  if (!input::InState(g, input::state::kOverview)) return;
  const int32_t W = g.W(), H = g.H();
  // A dark screen (the fill takes a 5-6-5 colour) under the message box's
  // caption colour.
  graphics::FillBack(g, Rect{0, 0, W, H}, platform::Rgb565(24, 28, 40));
  graphics::FillBack(g, Rect{0, 0, W, kCaption - 2}, RGB(16, 255, 255));
  const std::string name = g.map.MapName.empty() ? std::string("the map") : g.map.MapName;
  const std::string caption = name + ", " + std::to_string(g.map.X_MAX + 1) + " x " +
                              std::to_string(g.map.Y_MAX + 1) + " cells.   Click: go there.   Tab or Esc: back.";
  graphics::PrintText(g, caption, 4, 0, RGB(0, 0, 0));

  const OverviewLayout o = LayoutOverview(g);
  const Rect& p = o.picture;
  Frame(g, Rect{p.Left - 2, p.Top - 2, p.Right + 2, p.Bottom + 2}, 2, RGB(0, 0, 0), Rect{0, 0, W, H});
  graphics::MapPictureView view;
  view.dest = p;
  view.scale = o.scale;
  graphics::DrawMapPicture(g, g.display().Back(), view);

  // The part of the map the screen shows, framed (cut to the picture).
  const double left = g.map.camX - W / 2.0, top = g.map.camY - H / 2.0;
  const Rect seen{p.Left + base::Floor32(left * o.scale), p.Top + base::Floor32(top * o.scale),
                  p.Left + base::Floor32((left + W) * o.scale), p.Top + base::Floor32((top + H) * o.scale)};
  const Rect around{p.Left - 2, p.Top - 2, p.Right + 2, p.Bottom + 2};
  Frame(g, Rect{seen.Left - 1, seen.Top - 1, seen.Right + 1, seen.Bottom + 1}, 4, RGB(0, 0, 0), around);
  Frame(g, seen, 2, RGB(255, 255, 255), around);
}

}  // namespace editor
