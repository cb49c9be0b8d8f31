// qvk-map: the map file on the command line, for level makers and tests.
// It reads and writes .qgm files with the game's own decoder and encoder;
// texture names stay text, except for "render", which draws a map the way
// the game does (its sheets, loaded from the game folder).
//
// The reader's slot before a file's first slot marker is 0 here (the game
// keeps the slot its previous map ended with), and a file whose colour text
// holds no space gets the colour 0 0 0 (the game keeps the colour it had).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "base/format.h"
#include "base/text.h"
#include "game/game.h"
#include "console/console_state.h"
#include "graphics/graphics.h"
#include "graphics/map_picture.h"
#include "platform/bmp.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "shell/shell.h"
#include "world/map_codec.h"
#include "world/map_text.h"
#include "world/numbers.h"
#include "world/world.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: qvk-map COMMAND ARGUMENTS\n"
    "  check FILE             exit 0 and print 'ok COLUMNSxROWS' for a valid map,\n"
    "                         exit 1 with the reason otherwise\n"
    "  info FILE              size, colour, texture list and cells per item status\n"
    "  roundtrip IN OUT       read IN and write it as the game saves it\n"
    "  to-text FILE           print the map in its text form\n"
    "  from-text TEXT OUT     build a map file from its text form\n"
    "  render MAP OUT.bmp [--root DIR] [--shrink N]\n"
    "                         draw the whole map (its three layers, monsters and\n"
    "                         items marked) into one BMP, N times smaller (1, 2, 4,\n"
    "                         8 or 16; 1 unless given); the sheets come from DIR/default\n"
    "                         (DIR unless given: the game's own folder, beside qvk-map\n"
    "                         or where the game is installed)\n";

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    error = "cannot read " + path + ": " + std::strerror(err);
    return false;
  }
  out = std::move(data);
  return true;
}

// Writes beside the target and renames over it, so a failure never leaves
// half a file.
bool WriteFile(const std::string& path, const std::string& data, std::string& error) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const int err = errno;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  error = "cannot write " + path + ": " + std::strerror(ok ? errno : err);
  std::remove(temp.c_str());
  return false;
}

bool ReadMap(const std::string& path, world::MapData& map, std::string& error) {
  std::string bytes;
  if (!ReadFile(path, bytes, error)) return false;
  std::string why;
  if (!world::DecodeMap(bytes, world::DecodeStart{}, map, &why)) {
    error = why;
    return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return kFailed;
}

int Check(const std::string& path) {
  world::MapData map;
  std::string error;
  if (!ReadMap(path, map, error)) return Fail(error);
  std::cout << "ok " << map.columns() << "x" << map.rows() << "\n";
  return kOk;
}

int Info(const std::string& path) {
  world::MapData map;
  std::string error;
  if (!ReadMap(path, map, error)) return Fail(error);
  std::cout << "size " << map.columns() << "x" << map.rows() << "\n";
  std::cout << "colour " << base::FormatDouble(map.R) << " " << base::FormatDouble(map.G) << " "
            << base::FormatDouble(map.B) << "\n";
  for (const world::TextureEntry& t : map.textures)
    std::cout << "texture " << t.slot << " " << world::EscapeMapText(t.name) << "\n";
  static const char* const kItems[] = {"nothing", "monster", "door", "pipe", "prize", "breakable"};
  long counts[world::kLastStatus + 1] = {};
  for (int16_t v : map.item) ++counts[v];  // the decoder guarantees 0..5
  for (int i = 0; i <= world::kLastStatus; ++i) std::cout << "item " << i << " " << kItems[i] << " " << counts[i] << "\n";
  return kOk;
}

int Roundtrip(const std::string& in, const std::string& out) {
  world::MapData map;
  std::string error, bytes;
  if (!ReadMap(in, map, error)) return Fail(error);
  // What the game writes after loading the file: the slots as the texture
  // list fills them, in ascending order.
  map.textures = world::WriterTextureList(map.textures);
  if (!world::EncodeMap(map, bytes, &error)) return Fail(error);
  if (!WriteFile(out, bytes, error)) return Fail(error);
  return kOk;
}

int ToText(const std::string& path) {
  world::MapData map;
  std::string error;
  if (!ReadMap(path, map, error)) return Fail(error);
  std::cout << world::MapToText(map);
  std::cout.flush();
  return std::cout ? kOk : Fail("cannot write the text");
}

int FromText(const std::string& text_path, const std::string& out) {
  std::string text, error, bytes;
  if (!ReadFile(text_path, text, error)) return Fail(error);
  world::MapData map;
  if (!world::MapFromText(text, map, &error)) return Fail(text_path + ": " + error);
  if (!world::EncodeMap(map, bytes, &error)) return Fail(error);
  if (!WriteFile(out, bytes, error)) return Fail(error);
  return kOk;
}

// ---- render

// The labels of the marked cells, where the picture is large enough for
// them (shrunk by at most 2): a monster's kind, a door's or pipe's name,
// on a dark band so that the words show over any tile. (left, top) is the
// picture pixel at the screen's corner.
void DrawLabels(Game& g, int64_t left, int64_t top, int32_t shrink) {
  if (shrink > 2) return;
  const world::MapState& m = g.map;
  platform::Surface& back = g.display().Back();
  const int32_t cell = world::kCellPixels / shrink;
  for (int y = 0; y <= m.Y_MAX && y < world::kGridSize; ++y) {
    for (int x = 0; x <= m.X_MAX && x < world::kGridSize; ++x) {
      const graphics::ItemMark mark = graphics::MarkOf(m.ItemStatus(x, y));
      if (!mark.word) continue;
      const int64_t px = int64_t{x} * cell - left, py = int64_t{y} * cell - top;
      if (px >= g.W() + 400 || py >= g.H() || px + cell + 400 < 0 || py + cell < 0) continue;
      std::string text = m.ItemInfo(x, y);
      text = text.substr(0, text.find(','));  // a door's name, not where it leads
      if (!*mark.word && text.empty()) continue;
      const std::string label = mark.word + text;
      const int32_t h = g.display().TextHeight();
      const int32_t w = 8 * static_cast<int32_t>(label.size());
      const int32_t lx = static_cast<int32_t>(px), ly = static_cast<int32_t>(py);
      platform::FillRect(back, graphics::Rect{lx + 3, ly + 3, lx + 7 + w, ly + 5 + h}, 0);
      graphics::PrintText(g, label, lx + 5, ly + 4, mark.colour);
    }
  }
}

int Render(int argc, char** argv) {
  // render MAP OUT.bmp [--root DIR] [--shrink N]
  if (argc < 4) return kUsage;
  const std::string map_path = argv[2], out_path = argv[3];
  std::string root;
  int64_t shrink = 1;
  for (int i = 4; i < argc; i += 2) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return kUsage;
    if (a == "--root") {
      root = argv[i + 1];
    } else if (a == "--shrink") {
      const bool whole = base::ParseInt(argv[i + 1], shrink);
      if (!whole || (shrink != 1 && shrink != 2 && shrink != 4 && shrink != 8 && shrink != 16)) {
        std::cerr << "qvk-map: --shrink is 1, 2, 4, 8 or 16\n";
        return kUsage;
      }
    } else {
      return kUsage;
    }
  }
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(map_path, ec);
  if (ec || !std::filesystem::is_regular_file(full, ec)) return Fail("cannot read " + map_path);

  platform::Options options;
  options.root = root;
  std::string error;
  auto host = platform::CreateHeadlessPlatform(options, &error);
  if (!host) return Fail(error);
  std::unique_ptr<Game> game = NewGame(&host->Get());
  Game& g = *game;
  std::string log;
  g.console.OnLogLine = [&log](const std::string& line) { log += line + "\n"; };
  if (!shell::Init(g, &error)) return Fail("the game's sheets could not be loaded: " + error);

  // The game names files with backslashes from the root of the file system.
  auto game_path = [](const std::filesystem::path& p) {
    std::string s = p.string();
    for (char& c : s) if (c == '/') c = '\\';
    return s;
  };
  log.clear();
  if (!world::LoadMap(g, game_path(full.parent_path()), full.filename().string(), "")) {
    return Fail("cannot load " + map_path + (log.empty() ? "" : ": " + log.substr(0, log.find('\n'))));
  }
  world::MapState& m = g.map;
  const int32_t cell = world::kCellPixels;
  const int64_t width = int64_t{m.X_MAX + 1} * cell, height = int64_t{m.Y_MAX + 1} * cell;
  const int64_t out_w = width / shrink, out_h = height / shrink;
  if (out_w * out_h > (int64_t{1} << 27)) return Fail("the picture would be too big: give --shrink");
  platform::Surface out(static_cast<int32_t>(out_w), static_cast<int32_t>(out_h));

  // Screen by screen: the picture's part that fills the screen (the map's
  // picture, as the editor's overview draws it), the labels, and that part
  // into the picture.
  const int32_t W = g.W(), H = g.H();
  g.map.BGColor = shell::BackgroundColour(m.R, m.G, m.B);
  platform::Surface& back = g.display().Back();
  for (int64_t top = 0; top < out_h; top += H) {
    for (int64_t left = 0; left < out_w; left += W) {
      graphics::MapPictureView view;
      view.dest = graphics::Rect{0, 0, static_cast<int32_t>(std::min<int64_t>(W, out_w - left)),
                                 static_cast<int32_t>(std::min<int64_t>(H, out_h - top))};
      view.left = static_cast<double>(left * shrink);
      view.top = static_cast<double>(top * shrink);
      view.scale = 1.0 / static_cast<double>(shrink);
      graphics::DrawMapPicture(g, back, view);
      DrawLabels(g, left, top, static_cast<int32_t>(shrink));
      for (int32_t y = 0; y < view.dest.Bottom; ++y) {
        for (int32_t x = 0; x < view.dest.Right; ++x) {
          out.SetPixel(static_cast<int32_t>(left + x), static_cast<int32_t>(top + y), back.Pixel(x, y));
        }
      }
    }
  }
  shell::Release(g);
  std::string bytes;
  if (!platform::EncodeBmp24(out, bytes)) return Fail("cannot encode the picture");
  if (!WriteFile(out_path, bytes, error)) return Fail(error);
  std::cout << "rendered " << m.X_MAX + 1 << "x" << m.Y_MAX + 1 << " cells as " << out_w << "x" << out_h << "\n";
  return kOk;
}

int Usage() {
  std::cerr << kUsageText;
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const int n = argc - 2;
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsageText;
    return kOk;
  }
  if (command == "check" && n == 1) return Check(argv[2]);
  if (command == "info" && n == 1) return Info(argv[2]);
  if (command == "roundtrip" && n == 2) return Roundtrip(argv[2], argv[3]);
  if (command == "to-text" && n == 1) return ToText(argv[2]);
  if (command == "from-text" && n == 2) return FromText(argv[2], argv[3]);
  if (command == "render" && n >= 2) {
    const int r = Render(argc, argv);
    return r == kUsage ? Usage() : r;
  }
  return Usage();
}
