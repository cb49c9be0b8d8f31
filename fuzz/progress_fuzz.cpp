// Arbitrary text as a progress file: refused with a reason, or read into a
// journey whose every value is one the game can use and writes back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/levels.h"
#include "shell/journey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  shell::KeptJourney k;
  std::string why;
  if (!shell::ParseProgress(text, k, &why)) {
    if (why.empty()) abort();
    return 0;
  }
  if (k.lives < 0 || k.lives > 999 || k.coins < 0) abort();
  if (k.form != "small" && k.form != "big" && k.form != "bat" && k.form != "mallet") abort();
  for (const std::string& level : k.finished)
    if (!game::PlainLevelName(level)) abort();
  shell::KeptJourney again;
  if (!shell::ParseProgress(shell::ProgressText(k), again, &why) || again.finished != k.finished ||
      again.has_finish != k.has_finish || (k.has_finish && (again.lives != k.lives || again.coins != k.coins ||
                                                              again.form != k.form)))
    abort();
  return 0;
}
