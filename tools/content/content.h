#pragma once
// The content builder: turns the readable sources in content/ (pixel maps,
// stuff.cfg, map texts) and the drawing code of this folder into the files
// the game reads from its "default" folder.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "paint.h"

namespace content {

// A source or an output that cannot be made; main reports it and exits 1.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Paths {
  std::string source;  // the content/ folder
  std::string out;     // the default/ folder being written
};

std::string ReadSource(const Paths& p, const std::string& relative);
void WriteOutput(const Paths& p, const std::string& name, const std::string& bytes);
// Writes an image as a 24-bit BMP of 5-6-5 colours.
void WriteBitmap(const Paths& p, const std::string& name, const art::Image& img);

// A sprite rectangle of stuff.cfg; right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool set = false;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// What the builder needs from stuff.cfg (the file itself is copied as it is).
struct Stuff {
  std::array<int, 16> font_extras{};
  std::array<Rect, 31> dude{};
  std::array<Rect, 21> fx{};
  std::array<Rect, 51> decal{};
  struct TileLine {
    std::string file;
    int tile = 0;
    int value = 0;
    int line = 0;
  };
  std::vector<TileLine> behaviours;
  std::vector<TileLine> rules;
};

// Reads stuff.cfg the way the game does, but refuses anything the game
// would stop at or skip (so a mistake shows at build time).
Stuff ParseStuff(const std::string& text);

// The pieces of the build.
void BuildFont(const Paths& p, const Stuff& stuff);
// One glyph of the font at full size (16 rows of 'X' and '.').
std::vector<std::string> FontGlyph(const Paths& p, int code);
void BuildActorSheets(const Paths& p, const Stuff& stuff);  // actor.bmp and the player sheets
void BuildEditSheet(const Paths& p);
// Tile sheets; returns the names of the sheets written ("ground.bmp", ...)
// with their sizes so that stuff.cfg and the maps can be checked against them.
struct SheetInfo {
  std::string name;
  int width = 0;
  int height = 0;
};
std::vector<SheetInfo> BuildTileSheets(const Paths& p);
void CheckTileLines(const Stuff& stuff, const std::vector<SheetInfo>& sheets);
void BuildMaps(const Paths& p, const std::vector<SheetInfo>& sheets);
// The NAMEs of the files NAME + ext in a folder of the sources, sorted.
std::vector<std::string> SourceNames(const Paths& p, const std::string& folder, const std::string& ext);
// Sound effects: sounds/NAME.txt recipes rendered to NAME.wav.
void BuildSounds(const Paths& p);
// Music: music/NAME.txt note lists written as NAME.mid.
void BuildMusic(const Paths& p);

}  // namespace content
