#pragma once
// Small helpers for the map tests: blank maps, byte strings, varied maps.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "world/map_codec.h"

namespace maptest {

// Bytes from a list of values 0..255.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// A blank map of the given size, colour 0 0 0, no textures.
inline world::MapData Blank(int columns, int rows) {
  world::MapData m;
  m.Resize(static_cast<int16_t>(columns - 1), static_cast<int16_t>(rows - 1));
  return m;
}

// The header of a file: magic, no textures, size and colour.
inline std::string Header(int x_max, int y_max, const std::string& colour = "0 0 0") {
  return "QGM" + Bytes({255}) + std::to_string(x_max) + "x" + std::to_string(y_max) + "?" + colour + "?";
}

// A map with a bit of everything: several slots, runs of every length
// (also across rows), all clip and item statuses, item texts with awkward
// bytes (but never '|').
inline world::MapData Varied(int columns, int rows, uint32_t seed) {
  world::MapData m = Blank(columns, rows);
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  m.R = 0.3;
  m.G = 0.84;
  m.B = 1;
  m.textures = {{0, "\\default\\grass.bmp"}, {3, "\\default\\castle.bmp"}, {253, "\\default\\last one.bmp"}};
  static const int kSlots[] = {0, 3, 253};
  for (std::vector<int32_t>* grid : {&m.back, &m.middle, &m.front}) {
    size_t i = 0;
    while (i < grid->size()) {
      int32_t v = pick(4) == 0 ? 254000 : kSlots[pick(3)] * 1000 + pick(250);
      size_t run = pick(3) == 0 ? 1 + pick(300) : 1 + pick(4);
      for (size_t k = 0; k < run && i < grid->size(); ++k) (*grid)[i++] = v;
    }
  }
  for (std::vector<int16_t>* grid : {&m.clip, &m.item}) {
    size_t i = 0;
    while (i < grid->size()) {
      int16_t v = static_cast<int16_t>(pick(2) == 0 ? 0 : pick(6));
      size_t run = 1 + pick(pick(2) == 0 ? 300 : 5);
      for (size_t k = 0; k < run && i < grid->size(); ++k) (*grid)[i++] = v;
    }
  }
  for (int16_t v : m.item) {
    if (v == 0) continue;
    std::string text;
    const int len = pick(12);
    for (int k = 0; k < len; ++k) {
      char c = static_cast<char>(pick(256));
      if (c == '|') c = '?';
      text += c;
    }
    m.item_texts.push_back(text);
  }
  return m;
}

}  // namespace maptest
