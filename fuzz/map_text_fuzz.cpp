// Fuzz target for the text form of maps (the form the game's own maps are
// kept in, and that level makers write by hand):
//   - reading never crashes or reads out of range, and a refusal always
//     comes with a one-line reason;
//   - a map that reads can be encoded, and its text form reads back to the
//     same map and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "world/map_codec.h"
#include "world/map_text.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "map text invariant broken: %s (%s)\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  world::MapData map;
  std::string error;
  if (!world::MapFromText(text, map, &error)) {
    if (error.empty() || error.find('\n') != std::string::npos) Broken("a refusal without a one-line reason", error);
    return 0;
  }
  std::string encoded;
  if (!world::EncodeMap(map, encoded, &error)) Broken("a map read from text cannot be encoded", error);
  const std::string written = world::MapToText(map);
  world::MapData again;
  if (!world::MapFromText(written, again, &error)) Broken("the written text does not read", error);
  if (!(again == map)) Broken("the text form is not lossless", "");
  if (world::MapToText(again) != written) Broken("writing the text is not stable", "");
  return 0;
}
