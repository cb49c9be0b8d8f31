#pragma once
// Small map files for tests: a blank map of a given size, solid and item
// cells set one by one, written as a .qgm file under a test's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "support/temp_dir.h"
#include "world/map_codec.h"

namespace testsupport {

class MapBuilder {
 public:
  MapBuilder(int columns, int rows) {
    map_.Resize(static_cast<int16_t>(columns - 1), static_cast<int16_t>(rows - 1));
  }
  MapBuilder& Clip(int x, int y, int16_t clip) {
    map_.clip[map_.Index(x, y)] = clip;
    return *this;
  }
  // Clip of every cell of a rectangle (inclusive).
  MapBuilder& ClipRect(int x0, int y0, int x1, int y1, int16_t clip) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Clip(x, y, clip);
    return *this;
  }
  MapBuilder& Item(int x, int y, int16_t status, const std::string& text) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const auto& i) { return std::get<0>(i) == y && std::get<1>(i) == x; }),
                 items_.end());
    items_.emplace_back(y, x, status, text);
    return *this;
  }
  // The map with its item texts in grid order, as the file keeps them.
  world::MapData Data() const {
    world::MapData m = map_;
    std::vector<std::tuple<int, int, int16_t, std::string>> items = items_;
    std::sort(items.begin(), items.end());
    for (const auto& [y, x, status, text] : items) {
      m.item[m.Index(x, y)] = status;
      m.item_texts.push_back(text);
    }
    return m;
  }
  // Writes the map as a .qgm file at a path relative to the folder.
  void Write(const TempDir& dir, const std::string& relative) const {
    std::string bytes, error;
    ASSERT_TRUE(world::EncodeMap(Data(), bytes, &error)) << error;
    dir.Write(relative, bytes);
  }

 private:
  world::MapData map_;
  std::vector<std::tuple<int, int, int16_t, std::string>> items_;
};

}  // namespace testsupport
