// The console log.
#include "console/console.h"
#include "game/game.h"
#include "console/console_state.h"

namespace console {

namespace {
constexpr size_t kHistoryCap = 20000;
}

void Hist(Game& g, const std::string& text, bool from_user) {
  std::string entry = from_user ? text : "~ " + text;
  std::string& h = g.console.ConsoleHistory;
  h += "\r\n";
  h += entry;
  // Keep at most 20000 characters: drop whole entries (lines) from the
  // front, found first and cut in one go.
  size_t cut = 0;
  while (h.size() - cut > kHistoryCap) {
    const size_t p = h.find("\r\n", cut);
    if (p == std::string::npos) {
      cut = h.size() - kHistoryCap;
      break;
    }
    cut = p + 2;
  }
  if (cut > 0) h.erase(0, cut);
  if (g.console.OnLogLine) {
    // One call per line of the entry (an entry may hold several lines).
    size_t start = 0;
    for (;;) {
      size_t p = entry.find("\r\n", start);
      g.console.OnLogLine(entry.substr(start, p == std::string::npos ? std::string::npos : p - start));
      if (p == std::string::npos) break;
      start = p + 2;
    }
  }
}

}  // namespace console
