// The screen slide into a level: the world map's picture slides off the
// screen, a black screen with the caption waits for a second while the level
// is loaded behind it, and the level's picture slides in from a random
// direction that never runs against the way the old picture went. The keys
// are ignored and the game is paused throughout.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio.h"
#include "base/numeric.h"
#include "game/game.h"
#include "game/levels.h"
#include "graphics/graphics.h"
#include "player/player.h"
#include "world/world.h"

namespace world {
namespace {

constexpr double kSpeedUp = 0.8;
constexpr double kSlowDown = -0.8;
constexpr double kMinSpeed = 0.5;
constexpr int32_t kWaitMs = 1000;
constexpr int kStopMusicWaitMs = 200;

// The caption of a door the levels table does not name.
constexpr const char* kCaption = "WORLD 1-1";
// The bitmap font's glyphs are 16 x 20 pixels; the name goes under the caption.
constexpr double kGlyphWidth = 16;
constexpr double kLineGap = 28;

// A random direction.
int16_t RandomDirection(Game& g) {
  const int16_t d = static_cast<int16_t>(std::floor(g.Rnd() * 4));
  return std::clamp<int16_t>(d, kSlideLeft, kSlideUp);
}

bool Horizontal(int16_t direction) { return direction == kSlideLeft || direction == kSlideRight; }

// The sign of the amount's motion in a phase (the picture is drawn at minus
// the amount): sliding out, left and up grow it and down and right shrink
// it; sliding in, the amount starts a screen away and left and down grow it
// towards 0, right and up shrink it.
double Sign(int16_t direction, bool out) {
  if (out) return (direction == kSlideLeft || direction == kSlideUp) ? 1.0 : -1.0;
  return (direction == kSlideLeft || direction == kSlideDown) ? 1.0 : -1.0;
}

void SetHidden(Game& g, bool hidden) {
  graphics::GfxState& s = g.gfx;
  s.HideDudes = s.HideBack = s.HideFront = s.HideTop = hidden;
}

// The old picture is gone: the black screen waits, and the new picture's
// direction is drawn.
void StartWaiting(Game& g) {
  MapState& m = g.map;
  const int16_t out = m.SlideDirection;
  // Coming in the same way round as the old picture went: left after left
  // (not right), and up from below only when the old one did not go down.
  int16_t forbidden = out;
  if (out == kSlideLeft) forbidden = kSlideRight;
  if (out == kSlideRight) forbidden = kSlideLeft;
  m.SlideAway = kSlideWaiting;
  m.MidScreenWait = kWaitMs;
  SetHidden(g, true);
  int16_t in = RandomDirection(g);
  while (in == forbidden) in = RandomDirection(g);
  m.SlideDirection = in;
  const double W = g.W(), H = g.H();
  m.HorizSlideAmount = 0;
  m.VertSlideAmount = 0;
  switch (in) {
    case kSlideLeft: m.HorizSlideAmount = -W; break;   // starts right of the screen
    case kSlideDown: m.VertSlideAmount = -H; break;    // starts below it
    case kSlideRight: m.HorizSlideAmount = W; break;   // starts left of it
    default: m.VertSlideAmount = H; break;             // starts above it
  }
}

void EndSlide(Game& g) {
  MapState& m = g.map;
  m.SlideAway = kNoSlide;
  m.HorizSlideAmount = 0;
  m.VertSlideAmount = 0;
  g.clock.GamePaused = false;
  game::Announce(g, game::Event::kSlideEnded);
}

// The black screen's centre on one axis: beside the sliding picture (offset
// -amount) on the side the black screen is, at the screen's centre when the
// picture is all the way off.
double BlackCentre(double amount, double size) {
  const double shift = -static_cast<double>(base::Nearest32(amount));
  return size / 2 + shift + (amount > 0 ? size : (amount < 0 ? -size : 0));
}

}  // namespace

void StartSlide(Game& g) {
  MapState& m = g.map;
  // The caption names the level behind the door the player stands on.
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const std::string text = InMap(g, p.X, p.Y) ? g.map.ItemInfo(p.X, p.Y) : std::string();
  const game::Level* level = game::LevelOfDoor(g, DoorName(text));
  m.SlideCaption = level ? "WORLD " + level->number : kCaption;
  m.SlideName = level ? level->name : std::string();
  game::Announce(g, game::Event::kSlideStarted);
  m.SlideAway = kSlidingOut;
  audio::StopMusic(g);
  if (g.platform && g.platform->clock) g.platform->clock->Sleep(kStopMusicWaitMs);
  g.clock.GamePaused = true;
  m.SlideDirection = RandomDirection(g);
  m.AccOfScreen = kSpeedUp;
}

void SlideStep(Game& g) {
  MapState& m = g.map;
  graphics::FillBack(g, graphics::Rect{0, 0, g.W(), g.H()}, 0);

  if (m.SlideAway == kSlideWaiting) {
    m.MidScreenWait -= g.clock.mlngElapsed;
    if (m.MidScreenWait > 0) return;
    m.SlideAway = kSlidingIn;
    SetHidden(g, false);
    // The level behind the door the player stands on, entered in the form
    // a loaded journey kept.
    const actors::DudeInfo& p = g.dudes.Dude[0];
    if (g.session.LevelForm >= 0) player::SetPlayerKind(g, g.session.LevelForm);
    g.session.LevelForm = -1;
    UseDoor(g, p.X, p.Y);
    audio::PlayMusic(g, audio::kLevelMusic);
    m.AccOfScreen = kSpeedUp;
    return;
  }
  if (m.SlideAway != kSlidingOut && m.SlideAway != kSlidingIn) {
    EndSlide(g);  // not a slide state: nothing to finish
    return;
  }

  const bool out = m.SlideAway == kSlidingOut;
  const int16_t dir = static_cast<int16_t>(((m.SlideDirection % 4) + 4) % 4);  // the console may have set anything
  m.SlideDirection = dir;
  m.SpeedOfScreen += g.clock.FrameScale * m.AccOfScreen;
  if (m.SpeedOfScreen < kMinSpeed) m.SpeedOfScreen = kMinSpeed;
  const double size = Horizontal(dir) ? g.W() : g.H();
  double step = g.clock.FrameScale / 20 * size * m.SpeedOfScreen;
  // However slow the frames, every step moves the picture by more than a
  // pixel, so a slide always ends.
  if (!(step > 1)) step = (step > 0 ? step : 0) + 1;
  double& amount = Horizontal(dir) ? m.HorizSlideAmount : m.VertSlideAmount;
  const double sign = Sign(dir, out);
  amount += sign * step;

  if (out ? sign * amount >= size : sign * amount >= 0) {
    if (out) {
      StartWaiting(g);
    } else {
      EndSlide(g);
    }
    return;
  }
  const double half = size / 2;
  if (out ? std::abs(amount) >= half : std::abs(amount) <= half) m.AccOfScreen = kSlowDown;
}

void DrawSlideCaption(Game& g) {
  const MapState& m = g.map;
  const double cx = BlackCentre(m.HorizSlideAmount, g.W());
  const double cy = BlackCentre(m.VertSlideAmount, g.H());
  const std::string caption = m.SlideCaption.empty() ? std::string(kCaption) : m.SlideCaption;
  // One line centred on the black screen, or the caption over the name.
  double top = cy - 10;
  if (!m.SlideName.empty()) top -= kLineGap / 2;
  const auto centred = [&](const std::string& line, double y) {
    const double left = cx - kGlyphWidth / 2 * static_cast<double>(line.size());
    graphics::PrintBitmapText(g, line, base::Nearest32(left), base::Nearest32(y), true);
  };
  centred(caption, top);
  if (!m.SlideName.empty()) centred(m.SlideName, top + kLineGap);
}

}  // namespace world
