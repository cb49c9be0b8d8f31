// The console's slide and its drawing over everything else of the frame.
#include <algorithm>
#include <string_view>

#include "base/numeric.h"
#include "console/console.h"
#include "graphics/graphics.h"
#include "game/game.h"

namespace console {

namespace {
constexpr int32_t kWhiteText = graphics::RGB(255, 255, 255);
constexpr int32_t kVersionColour = graphics::RGB(112, 128, 32);
constexpr int32_t kWhiteFill = 0xFFFF;
constexpr int32_t kBlackFill = 0;
}  // namespace

void ConsoleStep(Game& g) {
  ConsoleState& c = g.console;
  const double s = g.clock.FrameScale / 5;
  if (c.ConsolePercent >= 0 && c.ConsolePercent < 0.5 && !c.ConsoleLeaving) {
    c.ConsolePercent += s;
    if (c.ConsolePercent > 0.5) c.ConsolePercent = 0.5;
  } else if (c.ConsoleLeaving) {
    c.ConsolePercent -= s;
    if (c.ConsolePercent < 0) {
      c.ConsoleOn = false;
      c.ConsoleLeaving = false;
    }
  }
}

void DrawConsole(Game& g) {
  const ConsoleState& c = g.console;
  const int32_t w = g.W();
  const int32_t h = g.H();
  const int32_t b = base::Nearest32(h * c.ConsolePercent);

  graphics::FillBack(g, {0, 0, w, b}, kBlackFill);
  graphics::FillBack(g, {0, b - 5, w, b - 2}, kWhiteFill);
  const char* cursor = g.clock.AnimCount < 2 ? "_" : "";
  graphics::PrintText(g, ">" + c.ConsoleText + cursor, 0, b - 25, kWhiteText);

  // The log from its end backwards, one line at a time, without copying it.
  std::string_view text = c.ConsoleHistory;
  const int32_t last = h / 32 - 1;
  // Scrolled back: the newest lines are passed over first.
  const int32_t skip = std::clamp<int32_t>(c.ConsoleScroll, 0, MaxLogScroll(g));
  for (int32_t k = 2 - skip; k <= last && !text.empty(); ++k) {
    const size_t p = text.rfind("\r\n");
    // After the log was trimmed its oldest line has no line break before it.
    const std::string_view line = p == std::string_view::npos ? text : text.substr(p + 2);
    if (k >= 2) graphics::PrintText(g, std::string(line), 8, b - 5 - 16 * k - 4, kWhiteText);
    text = p == std::string_view::npos ? std::string_view() : text.substr(0, p);
  }

  graphics::PrintText(g, "QVK " QVK_VERSION_TEXT, w - 100, b - 25, kVersionColour);
}

}  // namespace console
