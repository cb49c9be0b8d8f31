// Fuzz target for the map reader. Every input is a .qgm file:
//   - decoding never crashes or reads out of range, and a refusal always
//     comes with a one-line reason;
//   - whatever decodes can be encoded, and the encoded bytes decode to the
//     same map (and encode to the same bytes again). The one thing a write
//     may change is a colour given with more than 15 significant digits:
//     the writer keeps 15, as the game always has;
//   - the text form of a decoded map reads back to the same map.
// The same input is also fed to the text-form reader: a map it accepts must
// be one the encoder can write.
//
// The checks after a decode cost with what the map holds: a map of 500 x 500
// cells, or one with thousands of texture entries, takes as long as
// thousands of small ones. The re-encoding checks run on maps of up to
// kRoundTripCells cells and kRoundTripTextures texture entries (rows as long
// as a map has, more than one run of 256 cells, and more entries than there
// are slots), the text form on small maps only (see SmallForText): every
// kind of cell, entry and item text fits in them, and the text form has a
// target of its own (map_text). Bigger maps are decoded, which is what a
// file can make the game do, and nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/format.h"
#include "world/map_codec.h"
#include "world/map_text.h"

namespace {

constexpr size_t kRoundTripCells = 4096;
constexpr size_t kRoundTripTextures = 256;

// Writing and reading the text form costs with its lines and its bytes.
bool SmallForText(const world::MapData& map) {
  size_t bytes = 0;
  for (const world::TextureEntry& t : map.textures) bytes += t.name.size();
  for (const std::string& text : map.item_texts) bytes += text.size();
  return map.cells() <= 64 && map.textures.size() <= 64 && bytes <= 1024;
}

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "map reader invariant broken: %s (%s)\n", what, detail.c_str());
  std::abort();
}

// A colour component as it reads back after a write.
double Written(double v) {
  double out = 0;
  if (!base::ParseDouble(base::FormatDouble(v), out)) Broken("a written colour does not read back", base::FormatDouble(v));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  world::MapData map;
  std::string error;
  if (!world::DecodeMap(bytes, world::DecodeStart{}, map, &error)) {
    if (error.empty() || error.find('\n') != std::string::npos) Broken("a refusal without a one-line reason", error);
  } else if (map.cells() <= kRoundTripCells && map.textures.size() <= kRoundTripTextures) {
    std::string encoded;
    if (!world::EncodeMap(map, encoded, &error)) Broken("a decoded map cannot be encoded", error);
    world::MapData again;
    if (!world::DecodeMap(encoded, world::DecodeStart{}, again, &error)) Broken("the encoded map does not decode", error);
    world::MapData written = map;
    written.R = Written(map.R);
    written.G = Written(map.G);
    written.B = Written(map.B);
    if (!(again == written)) Broken("decode(encode(map)) differs from map", "");
    std::string encoded_again;
    if (!world::EncodeMap(again, encoded_again, &error) || encoded_again != encoded)
      Broken("encoding is not stable", error);
    if (SmallForText(map)) {
      world::MapData from_text;
      if (!world::MapFromText(world::MapToText(map), from_text, &error)) Broken("the text form does not read", error);
      if (!(from_text == map)) Broken("the text form is not lossless", "");
    }
  }

  world::MapData text_map;
  if (world::MapFromText(bytes, text_map, &error)) {
    std::string encoded;
    if (!world::EncodeMap(text_map, encoded, &error)) Broken("a map read from text cannot be encoded", error);
  }
  return 0;
}
