// Reading and writing the largest map, against a plain read of its bytes.
//
// The map: 500 x 500 cells with varied content (three texture slots, runs
// of every length and single cells in all tile layers, every clip and item
// status, an item text for every item cell), about 585 kB as a .qgm file.
//
// MapRead500       LoadMap on a headless game: read the file, decode and
//                  check it whole, fill the grids, live copies, spawn
//                  flags, cell edges (everything a load does).
// MapDecode500     the decoder alone on the bytes in memory.
// RawRead500       the file's bytes read into memory, nothing else: the
//                  yardstick for MapRead500.
// MapWrite500      SaveMap: build the file from the grids, encode it, write
//                  it through a temporary file with a flush to disk and a
//                  rename.
// MapEncode500     the encoder alone, into memory.
// UpdateCellEdges500  one full pass over the cell edges.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "game/game.h"
#include "shell/shell.h"
#include "world/map_codec.h"
#include "world/world.h"

namespace {

world::MapData VariedMap() {
  world::MapData m;
  m.Resize(world::kMaxMapIndex, world::kMaxMapIndex);
  std::mt19937 rng(2024);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  m.R = 0.3;
  m.G = 0.8;
  m.B = 1;
  m.textures = {{0, "\\default\\ground.bmp"}, {1, "\\default\\blocks.bmp"}, {2, "\\default\\pipes.bmp"}};
  for (std::vector<int32_t>* grid : {&m.back, &m.middle, &m.front}) {
    size_t i = 0;
    while (i < grid->size()) {
      const int32_t v = pick(3) == 0 ? world::kEmptyTile : pick(3) * world::kSlotScale + pick(world::kTilesPerSheet);
      const size_t run = pick(4) == 0 ? 4 + pick(60) : 1 + pick(3);
      for (size_t k = 0; k < run && i < grid->size(); ++k) (*grid)[i++] = v;
    }
  }
  size_t i = 0;
  while (i < m.clip.size()) {
    const int16_t v = static_cast<int16_t>(pick(world::kLastStatus + 1));
    const size_t run = 1 + pick(12);
    for (size_t k = 0; k < run && i < m.clip.size(); ++k) m.clip[i++] = v;
  }
  static const char* const kTexts[] = {"", "goomba", "start", "start,default\\level2.qgm:door", "redshroom",
                                       "2exit,default\\world.qgm:pipe"};
  for (size_t c = 0; c < m.item.size(); ++c) {
    if (pick(20) != 0) continue;
    m.item[c] = static_cast<int16_t>(1 + pick(5));
  }
  for (int16_t v : m.item)
    if (v != 0) m.item_texts.emplace_back(kTexts[pick(6)]);
  return m;
}

// A headless game whose application folder is a fresh temporary folder
// holding the varied map as default\big.qgm.
struct Setup {
  std::string root;
  std::string bytes;
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;
  std::string folder;

  Setup() {
    char templ[] = "/tmp/qvk-map-bench-XXXXXX";
    root = mkdtemp(templ);
    const std::string dir = root + "/default";
    mkdir(dir.c_str(), 0755);
    std::string error;
    if (!world::EncodeMap(VariedMap(), bytes, &error)) std::fprintf(stderr, "map_bench: %s\n", error.c_str());
    std::FILE* f = std::fopen((dir + "/big.qgm").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    platform::Options options;
    options.root = root;
    options.seed_given = true;
    options.seed = 1;
    host = platform::CreateHeadlessPlatform(options, &error);
    game = NewGame(&host->Get());
    folder = game->files().AppPath() + "\\default";
  }
  ~Setup() {
    for (const char* name : {"/default/big.qgm", "/default/out.qgm"}) unlink((root + name).c_str());
    rmdir((root + "/default").c_str());
    rmdir(root.c_str());
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void MapRead500(benchmark::State& state) {
  Setup& s = Shared();
  for (auto _ : state) {
    world::LoadMap(*s.game, s.folder, "big.qgm", "");
    benchmark::DoNotOptimize(s.game->map.X_MAX);
  }
  if (s.game->map.X_MAX != world::kMaxMapIndex) state.SkipWithError("the map did not load");
  state.counters["file_bytes"] = static_cast<double>(s.bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(MapRead500)->Unit(benchmark::kMillisecond);

void MapDecode500(benchmark::State& state) {
  Setup& s = Shared();
  world::MapData m;
  std::string error;
  for (auto _ : state) {
    if (!world::DecodeMap(s.bytes, world::DecodeStart{}, m, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(m.back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(MapDecode500)->Unit(benchmark::kMillisecond);

void RawRead500(benchmark::State& state) {
  Setup& s = Shared();
  std::string bytes;
  for (auto _ : state) {
    if (!s.game->files().ReadAll(s.folder + "\\big.qgm", bytes)) state.SkipWithError("cannot read");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(RawRead500)->Unit(benchmark::kMillisecond);

void MapWrite500(benchmark::State& state) {
  Setup& s = Shared();
  world::LoadMap(*s.game, s.folder, "big.qgm", "");
  for (auto _ : state) {
    if (!world::SaveMap(*s.game, s.folder, "out.qgm")) state.SkipWithError("the save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(MapWrite500)->Unit(benchmark::kMillisecond);

void MapEncode500(benchmark::State& state) {
  Setup& s = Shared();
  world::MapData m;
  std::string error, out;
  world::DecodeMap(s.bytes, world::DecodeStart{}, m, &error);
  for (auto _ : state) {
    if (!world::EncodeMap(m, out, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(MapEncode500)->Unit(benchmark::kMillisecond);

void UpdateCellEdges500(benchmark::State& state) {
  Setup& s = Shared();
  world::LoadMap(*s.game, s.folder, "big.qgm", "");
  for (auto _ : state) {
    world::UpdateCellEdges(*s.game);
    benchmark::DoNotOptimize(s.game->map.CellEdges.Data());
  }
}
BENCHMARK(UpdateCellEdges500)->Unit(benchmark::kMillisecond);

}  // namespace
