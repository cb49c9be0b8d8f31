// One frame: display check and events, clocks, the update chosen by state,
// the fixed drawing order, the flip.
#include <chrono>
#include <cmath>

#include "actors/actors.h"
#include "audio/audio.h"
#include "base/numeric.h"
#include "console/console.h"
#include "editor/editor.h"
#include "editor/key_list.h"
#include "editor/overview.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "input/menus.h"
#include "player/player.h"
#include "game/game.h"
#include "console/console_state.h"
#include "ui/ui_state.h"
#include "shell/shell_state.h"
#include "shell/journey.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/test_play.h"
#include "world/numbers.h"
#include "ui/ui.h"
#include "world/world.h"

namespace shell {
namespace {

constexpr int32_t kMaxElapsed = 40;

void DispatchEvents(Game& g) {
  static thread_local std::vector<platform::Event> events;
  events.clear();
  g.platform->events->Pump(events);
  for (const platform::Event& e : events) {
    if (g.shell.Ending) return;  // the program is ending: no further event runs
    switch (e.type) {
      case platform::EventType::kKeyDown: input::OnKeyDown(g, e.code, e.shift); break;
      case platform::EventType::kKeyUp: input::OnKeyUp(g, e.code, e.shift); break;
      case platform::EventType::kKeyPress: input::OnKeyPress(g, e.code); break;
      case platform::EventType::kMouseDown: editor::OnMouseDown(g, e.button, e.shift, e.x, e.y); break;
      case platform::EventType::kMouseMove: editor::OnMouseMove(g, e.button, e.shift, e.x, e.y); break;
      case platform::EventType::kMouseUp: editor::OnMouseUp(g, e.button, e.shift, e.x, e.y); break;
      case platform::EventType::kDblClick: editor::OnDblClick(g); break;
      case platform::EventType::kPaint:
        // A paint event arriving while a frame runs is skipped: the frame in
        // progress draws the whole screen anyway.
        break;
      case platform::EventType::kQuit: EndIt(g); break;
      case platform::EventType::kPadDown: input::OnPadControl(g, e.code, true); break;
      case platform::EventType::kPadUp: input::OnPadControl(g, e.code, false); break;
    }
  }
}

// Step 2: wait for the display while it is lost, then let the events run.
// While the display is lost a frame only lets events run, waits a little and
// returns; the main loop calls again, so the wait is the same loop spread
// over calls (and a script or a test can give the display back between them).
// Returns false when the rest of the frame must not run.
bool DisplayCheckAndEvents(Game& g) {
  if (!ExModeActive(g)) {
    DispatchEvents(g);
    g.shell.DisplayLost = true;
    g.platform->events->Wait(50);
    return false;
  }
  DispatchEvents(g);
  if (g.shell.DisplayLost) {
    g.shell.DisplayLost = false;
    g.display().RestoreAllSurfaces();
    std::string error;
    if (!graphics::InitSurfaces(g, &error)) {
      g.shell.FrameError = error.empty() ? "the pictures could not be reloaded" : error;
      return false;
    }
  }
  return true;
}


void Update(Game& g) {
  JourneyStep(g);
  if (g.session.OverMap) {
    if (g.map.SlideAway != world::kNoSlide) {
      world::SlideStep(g);
    } else {
      player::WorldMapMovement(g);
    }
  } else if (!g.clock.GamePaused && g.map.SlideAway == world::kNoSlide) {
    GameUpdate(g);
  } else if (g.map.SlideAway != world::kNoSlide) {
    world::SlideStep(g);
  }
}

void Draw(Game& g) {
  graphics::DrawBackground(g);
  world::ClampCamera(g);
  world::ComputeVisibleCells(g);
  graphics::DrawBackAndMiddle(g);
  DrawJourneyUnder(g);
  if (game::AnimationStep(g)) {
    player::AnimationStepTimers(g);
    graphics::CountDownCenterText(g);
  }
  g.clock.LastAC = g.clock.AnimCount;
  if (g.map.AntiGimbo) {
    world::PipeTravel(g);
    graphics::DrawPlayer(g, 0, true);
  }
  if (!g.gfx.HideDudes) {
    graphics::DrawDecals(g);
    graphics::DrawDudes(g);
    graphics::DrawDudeLabel(g);
    graphics::DrawFX(g);
  }
  graphics::DrawFront(g, editor::ClipMarkersShown(g));
  graphics::DrawHud(g);
  DrawTestPlayLabel(g);
  input::DrawMenus(g);
  if (g.map.SlideAway != world::kNoSlide) world::DrawSlideCaption(g);
  DrawJourneyOver(g);
  if (g.session.EditMode) editor::DrawOverlays(g);
  if (g.session.EditMode) {
    editor::DrawOverview(g);
    editor::DrawKeyList(g);
  }
  if (g.ui.MessageWindowOn) ui::DrawMessageBox(g);
  editor::DrawHideIndicators(g);
  if (g.console.ConsoleOn) {
    console::ConsoleStep(g);
    console::DrawConsole(g);
  }
  if (g.console.PaletteOn) editor::DrawPalette(g);
}

}  // namespace

// The game update of an unpaused frame off the world map.
void GameUpdate(Game& g) {
  if (game::AnimationStep(g)) {
    player::CountDownAttack(g);
    if (g.dudes.POWcount >= 1) g.dudes.POWcount -= 1;
  }
  actors::SpawnAroundCamera(g);
  actors::RemoveFarDude(g);
  graphics::MoveFX(g);
  player::PlayerInput(g);
  actors::MoveDudes(g);
  for (int16_t i = g.clock.FirstUpdatedDude; i <= g.dudes.nBaddies && i < actors::kMaxDudes; ++i) {
    actors::CollideDude(g, i);
  }
  world::CameraFollow(g);
  player::PlayerContacts(g);
  world::NoteProgress(g);
}

int32_t BackgroundColour(double r, double g, double b) {
  // Components outside 0..1 (the console allows them) are used as they are;
  // the sum is kept in range and the fill uses its low 16 bits.
  auto part = [](double v) -> int64_t {
    int64_t n = base::Nearest(v);
    if (n > (1LL << 40)) n = 1LL << 40;
    if (n < -(1LL << 40)) n = -(1LL << 40);
    return n;
  };
  int64_t v = (part(r * 31) * 64 + part(g * 63)) * 32 + part(b * 31);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

void AdvanceClocks(Game& g) {
  game::ClockState& s = g.clock;
  platform::Clock& clock = *g.platform->clock;

  // Frame timing: the length of a frame averaged over two frames, divided by
  // the slow-time factor, never negative and never above 40 ms. The previous
  // frame's length is taken back to real time before the average, so that
  // slow time 3.0 runs the world at exactly a third of its speed. A tick
  // count that goes backwards counts as a frame of no time.
  int64_t now = clock.NowMs();
  int64_t delta = now - s.TimerMs64;
  if (delta < 0) delta = 0;
  if (delta > 1000000) delta = 1000000;
  double slow = s.SlowFactor >= 1.0 ? s.SlowFactor : 1.0;
  int64_t elapsed = base::Nearest((static_cast<double>(delta) + s.mlngElapsed * slow) / 2.0 / slow);
  if (elapsed > kMaxElapsed) elapsed = kMaxElapsed;
  if (elapsed < 0) elapsed = 0;
  s.mlngElapsed = static_cast<int32_t>(elapsed);
  s.TimerMs64 = clock.NowMs();
  s.mlngTimer = static_cast<int32_t>(static_cast<uint32_t>(s.TimerMs64));

  int64_t window = s.TimerMs64 - s.FrameTimerMs64;
  if (window >= 0 && window < 1000) {
    s.mintFPSCounter += 1;
  } else {
    s.FrameTimerMs64 = s.TimerMs64;
    s.mlngFrameTimer = s.mlngTimer;
    s.mintFPS = s.mintFPSCounter;
    s.mintFPSCounter = 0;
  }

  // Animation tick: every 25 ms of game time, or at once when the tick count
  // went backwards.
  double since = static_cast<double>(s.mlngTimer) - s.LastAnimTick;
  if (since > 25.0 * slow || since < -25.0) {
    s.LastAnimTick = s.mlngTimer;
    if (!s.GamePaused) s.FINEAnimCount += 1;
    if (s.FINEAnimCount > 3) {
      s.FINEAnimCount = 0;
      s.AnimCount += 1;
      if (s.AnimCount > 3) s.AnimCount = 0;
    }
  }

  s.FrameScale = s.mlngElapsed / 63.0;

  // Slow time ramps up while the key is held and back down to exactly 1.
  if (g.player.accSlow && s.SlowFactor < s.SlowFactorLimit) {
    s.SlowFactor += s.FrameScale / 2;
    if (s.SlowFactor > s.SlowFactorLimit) s.SlowFactor = s.SlowFactorLimit;
    audio::SetSoundSpeed(g);
  } else if (!g.player.accSlow && s.SlowFactor > 1) {
    s.SlowFactor -= s.FrameScale / 2;
    if (s.SlowFactor < 1) {
      s.SlowFactor = 1.0;
      audio::StopWind(g);
    }
    audio::SetSoundSpeed(g);
  }
}

void RunFrame(Game& g) {
  ShellState& s = g.shell;
  if (!s.DisplayReady || s.InFrame) return;
  s.InFrame = true;
  s.LastUpdateDrawUs = 0;

  const bool go_on = DisplayCheckAndEvents(g);
  // The player's choices are written as soon as they change.
  SaveKeptState(g);
  if (!go_on || s.Ending || !s.brunning) {
    s.InFrame = false;
    return;
  }

  // The frame's own work is timed from here to the drawing's end (what must
  // fit in the display's frame); the events above may load or save maps.
  const auto work_start = std::chrono::steady_clock::now();
  AdvanceClocks(g);

  if (game::AnimationStep(g)) actors::CountDownNoContact(g);

  // The shared wave.
  game::ClockState& c = g.clock;
  if (!c.GamePaused) c.SineAngle += c.mlngElapsed / 1000.0;
  if (c.SineAngle > world::kTwoPi) c.SineAngle -= world::kTwoPi;
  c.SineValue = std::sin(c.SineAngle);
  c.SineOfTheTimes = base::Floor32(c.SineValue * 32) + 32;

  c.FirstUpdatedDude = g.map.AntiGimbo ? 1 : 0;

  Update(g);
  WatchTestPlay(g);
  Draw(g);

  // The background colour of the next frame.
  g.map.BGColor = BackgroundColour(g.map.R, g.map.G, g.map.B);
  s.LastUpdateDrawUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - work_start).count();

  // Flip only when the display was usable at the end of the previous frame
  // and still is.
  if (ExModeActive(g) && c.lastEMA) g.display().Flip();
  c.lastEMA = ExModeActive(g);
  s.InFrame = false;
}

}  // namespace shell
