// qvk-map: the map file on the command line, for level makers and tests.
// It reads and writes .qgm files with the game's own decoder and encoder and
// never loads a bitmap: texture names stay text.
//
// The reader's slot before a file's first slot marker is 0 here (the game
// keeps the slot its previous map ended with), and a file whose colour text
// holds no space gets the colour 0 0 0 (the game keeps the colour it had).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "base/format.h"
#include "world/map_codec.h"
#include "world/map_text.h"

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
    "  from-text TEXT OUT     build a map file from its text form\n";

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
  return Usage();
}
