// The whole map at a glance (Tab): the keys that open and close it, its
// layout, a click that moves the camera, and what it draws.
#include <string>

#include "editor/editor_fixture.h"
#include "actors/dude_kinds.h"
#include "editor/overview.h"
#include "input/control_states.h"
#include "input/input.h"
#include "platform/keymap.h"
#include "platform/surface.h"
#include "ui/ui_state.h"

namespace edtest {
namespace {

using platform::vk::kEsc;
using platform::vk::kTab;

class Overview : public EditorTest {
 protected:
  void Key(int16_t key, int16_t shift = 0) {
    input::OnKeyDown(g, key, shift);
    input::OnKeyUp(g, key, shift);
  }
  bool Open() const { return g.input.ControlRedirectedTo == input::state::kOverview && g.input.SuspendControl; }
};

TEST_F(Overview, TabOpensItTabOrEscClosesIt) {
  Key(kTab);
  EXPECT_TRUE(Open());
  Key(platform::vk::F(1));
  EXPECT_TRUE(Open()) << "the editor's keys wait";
  EXPECT_FALSE(g.editor.TexWindowOn);
  Key(kTab);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(g.input.SuspendControl);
  Key(kTab);
  Key(kEsc);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(g.ui.MessageWindowOn) << "Esc closes the overview without asking to leave the editor";
  // Tab with Shift or Ctrl is no key of the editor's.
  Key(kTab, kShift);
  EXPECT_FALSE(Open());
}

// The map fits the screen below the caption, centred, never enlarged.
TEST_F(Overview, TheMapIsShrunkToFitTheScreen) {
  struct Case {
    int16_t x_max, y_max;
    double scale;
  } const cases[] = {
      {99, 49, 992.0 / 6400},  // wide: the width decides
      {49, 99, 716.0 / 6400},  // tall: the height below the caption and the margins
      {499, 499, 716.0 / 32000},
      {2, 2, 1.0},  // smaller than the screen: as it is
  };
  for (const Case& c : cases) {
    g.map.X_MAX = c.x_max;
    g.map.Y_MAX = c.y_max;
    const editor::OverviewLayout o = editor::LayoutOverview(g);
    EXPECT_DOUBLE_EQ(o.scale, c.scale) << c.x_max << "x" << c.y_max;
    EXPECT_NEAR(o.picture.Width(), (c.x_max + 1) * 64 * c.scale, 1.0);
    EXPECT_NEAR(o.picture.Height(), (c.y_max + 1) * 64 * c.scale, 1.0);
    EXPECT_NEAR(o.picture.Left + o.picture.Right, g.W(), 1) << "centred across";
    EXPECT_GE(o.picture.Top, 20) << "below the caption";
    EXPECT_LE(o.picture.Bottom, g.H());
  }
}

// A left click puts the player in the map's cell under it (the nearest
// cell beside the picture) and the camera's centre on the point, where the
// camera, which follows the player in the editor, stays; it closes the
// overview. Another button only closes it. Nothing is painted.
TEST_F(Overview, AClickGoesThereAndClosesIt) {
  g.map.X_MAX = 99;
  g.map.Y_MAX = 49;
  world::UpdateCellEdges(g);
  const std::vector<Cell> before = Snapshot();
  const editor::OverviewLayout o = editor::LayoutOverview(g);
  auto at = [&](double map_x, double map_y) {
    return std::pair{static_cast<float>(o.picture.Left + map_x * o.scale),
                     static_cast<float>(o.picture.Top + map_y * o.scale)};
  };
  struct Case {
    const char* what;
    std::pair<float, float> point;
    int16_t button;
    int16_t column, row;
    int32_t cam_x, cam_y;
  } const cases[] = {
      {"the map's middle", at(3232, 1632), kLeft, 50, 25, 3232, 1632},
      {"a quarter in", at(1650, 860), kLeft, 25, 13, 1650, 860},
      {"left of and above the picture", {2, 21}, kLeft, 0, 0, 0, 0},
      {"right of and below it", {static_cast<float>(g.W() - 1), static_cast<float>(g.H() - 1)}, kLeft, 99, 49,
       6399, 3199},
      {"the right button", at(640, 640), kRight, 8, 6, 777, 555},
  };
  for (const Case& c : cases) {
    g.dudes.Dude[0].X = 8;
    g.dudes.Dude[0].Y = 6;
    g.dudes.Dude[0].Kind = actors::kSmallPlayer;
    g.map.camX = 777;
    g.map.camY = 555;
    Key(kTab);
    ClickAt(c.point.first, c.point.second, c.button);
    EXPECT_FALSE(Open()) << c.what;
    EXPECT_EQ(g.dudes.Dude[0].X, c.column) << c.what;
    EXPECT_EQ(g.dudes.Dude[0].Y, c.row) << c.what;
    EXPECT_NEAR(g.map.camX, c.cam_x, 1 / o.scale) << c.what;
    EXPECT_NEAR(g.map.camY, c.cam_y, 1 / o.scale) << c.what;
    if (c.button != kLeft) continue;
    world::CameraFollow(g);
    EXPECT_NEAR(g.map.camX, c.cam_x, 64 + 1 / o.scale) << c.what << ": the camera stays with the player";
    EXPECT_NEAR(g.map.camY, c.cam_y, 64 + 1 / o.scale) << c.what;
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(g.editor.Undo.done.empty());
  // Closed, a click paints again.
  ClickAt(100, 100);
  EXPECT_FALSE(g.editor.Undo.done.empty());
}

// The picture is the map's (a door's mark where the door is) with the
// camera's view framed in white.
TEST_F(Overview, ItDrawsTheMapAndTheViewsFrame) {
  g.map.X_MAX = 99;
  g.map.Y_MAX = 49;
  g.map.ItemStatus(50, 25) = world::kItemDoor;
  g.map.camX = 3200;
  g.map.camY = 1600;
  Key(kTab);
  editor::DrawOverview(g);
  const editor::OverviewLayout o = editor::LayoutOverview(g);
  const platform::Surface& back = g.display().Back();
  const int32_t door_x = o.picture.Left + static_cast<int32_t>(50 * 64 * o.scale);
  const int32_t door_y = o.picture.Top + static_cast<int32_t>(25 * 64 * o.scale);
  EXPECT_EQ(back.Pixel(door_x, door_y), platform::Rgb565(40, 255, 40));
  const int32_t view_left = o.picture.Left + static_cast<int32_t>((3200 - g.W() / 2) * o.scale);
  EXPECT_EQ(back.Pixel(view_left, door_y), 0xFFFF) << "the view's left side";
  EXPECT_EQ(back.Pixel(view_left - 1, door_y), 0) << "outlined in black";
  // Closed, it draws nothing.
  Key(kTab);
  g.display().Back().Clear(0x1234);
  editor::DrawOverview(g);
  EXPECT_EQ(back.Pixel(door_x, door_y), 0x1234);
}

}  // namespace
}  // namespace edtest
