// stuff.cfg: where the sprites lie in the sheets and how tiles behave.
//
// Six sections in a fixed order: 16 font extra character codes; dude, FX and
// decal rectangles ("number,top,left,right,bottom"); tile behaviours and
// editor tile rules ("file,tile,value"). Empty lines and lines starting
// with "/" are skipped everywhere; a line starting with "?" ends sections 2
// to 6, and the one ending section 6 ends the file.
//
// Values the tables cannot hold are refused with the read error and the line
// number, like any other malformed line: a negative entry number in the
// rectangle sections, a tile number outside 0..249, a number too large for
// its field, and an editor rule beyond the hundredth. Entry numbers above a
// table's limit keep their own centre message (and end the section). Tile
// lines never apply to an empty texture slot.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/numeric.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "game/folders.h"
#include "base/paths.h"

namespace graphics {

namespace {

enum class Field { kNotNumeric, kNumber, kTooLarge };

// A numeric field rounded to the nearest whole number (halves to even); a
// number outside lo..hi cannot be stored in its field.
Field WholeNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
  double v = 0;
  if (!base::ParseDouble(text, v)) return Field::kNotNumeric;
  out = base::Nearest(v);
  if (out < lo || out > hi) return Field::kTooLarge;
  return Field::kNumber;
}

constexpr int64_t kIntMin = INT16_MIN, kIntMax = INT16_MAX;
constexpr int64_t kLongMin = INT32_MIN, kLongMax = INT32_MAX;

class StuffReader {
 public:
  StuffReader(Game& g, std::string_view text) : g_(g), lines_(platform::Files::SplitLines(text)) {}

  void Run() {
    if (!FontExtras()) return Fail();
    int64_t entry = 0;  // the entry number carries over from line to line
    if (!Rectangles(g_.gfx.DudeSrcRect.data(), actors::kDudeKinds - 1, "Error in stuff.cfg: Dude number exceeds limit on line ", entry))
      return Fail();
    if (!Rectangles(g_.gfx.FXSrcRect.data(), 20, "Error in stuff.cfg: FX number exceeds limit on line ", entry))
      return Fail();
    if (!Rectangles(g_.gfx.DecalSrcRect.data(), 50, "Error in stuff.cfg: Decal number exceeds limit on line ",
                    entry))
      return Fail();
    if (!TileLines(false)) return Fail();
    if (!TileLines(true)) return Fail();
  }

 private:
  // The next line that is neither empty nor a comment; false at the end.
  bool Next(std::string& out) {
    while (next_ < lines_.size()) {
      out = lines_[next_++];
      ++line_;
      if (out.empty() || out[0] == '/') continue;
      return true;
    }
    return false;
  }

  void Fail() { game::Notice(g_, "Stuff.cfg error: line " + std::to_string(line_), game::NoticeLength::kLong); }

  bool FontExtras() {
    std::string l;
    int stored = 0;
    while (stored < 16) {
      if (!Next(l)) return false;
      int64_t v = 0;
      const Field f = WholeNumber(l, kIntMin, kIntMax, v);
      if (f == Field::kTooLarge) return false;
      if (f == Field::kNotNumeric) continue;
      g_.gfx.FontExtraChars[stored++] = static_cast<int16_t>(v);
    }
    return true;
  }

  bool Rectangles(Rect* table, int64_t limit, const char* limit_message, int64_t& entry) {
    std::string l;
    for (;;) {
      if (!Next(l)) return false;
      if (l[0] == '?') return true;
      const std::string_view line(l);
      const size_t c1 = line.find(',');
      if (c1 == std::string_view::npos) return false;
      int64_t n = 0;
      const Field f = WholeNumber(line.substr(0, c1), kIntMin, kIntMax, n);
      if (f == Field::kTooLarge) return false;
      if (f == Field::kNumber) entry = n;
      if (entry > limit) {
        // The rest of this section is read as the next one.
        g_.gfx.CenterText = limit_message + std::to_string(line_);
        g_.gfx.CenterTextLife = 40;
        return true;
      }
      if (entry < 0) return false;
      const size_t c2 = line.find(',', c1 + 1);
      const size_t c3 = c2 == std::string_view::npos ? c2 : line.find(',', c2 + 1);
      const size_t c4 = c3 == std::string_view::npos ? c3 : line.find(',', c3 + 1);
      if (c4 == std::string_view::npos) return false;
      Rect& r = table[entry];
      // Top comes before left; a field that is not a number keeps its side.
      const std::string_view fields[4] = {line.substr(c1 + 1, c2 - c1 - 1), line.substr(c2 + 1, c3 - c2 - 1),
                                          line.substr(c3 + 1, c4 - c3 - 1), line.substr(c4 + 1)};
      int32_t* sides[4] = {&r.Top, &r.Left, &r.Right, &r.Bottom};
      for (int i = 0; i < 4; ++i) {
        int64_t v = 0;
        const Field fv = WholeNumber(fields[i], kLongMin, kLongMax, v);
        if (fv == Field::kTooLarge) return false;
        if (fv == Field::kNumber) *sides[i] = static_cast<int32_t>(v);
      }
    }
  }

  // Tile behaviours (rules false) or editor tile rules (rules true).
  bool TileLines(bool rules) {
    GfxState& s = g_.gfx;
    std::string l;
    for (;;) {
      if (!Next(l)) return false;
      if (l[0] == '?') return true;
      const std::string_view line(l);
      const size_t c1 = line.find(',');
      if (c1 == std::string_view::npos) return false;
      const std::string_view file = line.substr(0, c1);
      const size_t c2 = line.find(',', c1 + 1);
      const std::string_view tile_text =
          c2 == std::string_view::npos ? line.substr(c1 + 1) : line.substr(c1 + 1, c2 - c1 - 1);
      const std::string_view value_text = c2 == std::string_view::npos ? std::string_view() : line.substr(c2 + 1);
      int64_t tile = 0, value = 0;
      if (WholeNumber(tile_text, kIntMin, kIntMax, tile) != Field::kNumber) return false;
      if (WholeNumber(value_text, kIntMin, kIntMax, value) != Field::kNumber) return false;
      if (tile < 0 || tile >= kTilesPerSheet) return false;
      for (int slot = 0; slot < kTextureSlots; ++slot) {
        if (s.TexFileName[slot].empty() || s.TexFileName[slot] != file) continue;
        const int32_t code = world::MakeTile(slot, static_cast<int32_t>(tile));
        if (rules) {
          if (s.nextETP < 0 || s.nextETP >= static_cast<int16_t>(s.SpecialTiles.size())) return false;
          s.SpecialTiles[s.nextETP] = SpecialTile{code, static_cast<int16_t>(value)};
          s.nextETP += 1;
        } else if (value == 300) {
          s.UsedPrizeBoxTex = code;
        } else {
          s.Behaviour(slot, static_cast<int>(tile)) = static_cast<int16_t>(value);
        }
      }
    }
  }

  Game& g_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int32_t line_ = 0;  // every line read counts, skipped ones included
};

// What every read starts with: the tile tables are rebuilt from scratch, the
// sprite tables keep entries the file does not name.
void ResetTileTables(Game& g) {
  GfxState& s = g.gfx;
  s.nextETP = 0;
  s.UsedPrizeBoxTex = world::kEmptyTile;
  // One byte fill of the whole table: every read starts here, and an element
  // loop over its 63,500 entries costs more than the read itself in the
  // instrumented fuzzing build.
  std::memset(s.TileBehaviour.data(), 0, s.TileBehaviour.size() * sizeof(s.TileBehaviour[0]));
}

}  // namespace

void ReadStuffConfig(Game& g, std::string_view text) {
  ResetTileTables(g);
  StuffReader(g, text).Run();
}

void LoadStuffConfig(Game& g) {
  ResetTileTables(g);
  platform::Files& files = g.files();
  const std::string folder = game::ContentFolder(g);
  files.SetCurrentFolder(folder);
  const std::string path = base::JoinPath(folder, "stuff.cfg");
  std::string text;
  if (files.FileSize(path) < 1 || !files.ReadAll(path, text)) {
    game::Notice(g, "Stuff.cfg error: line 0", game::NoticeLength::kLong);
    return;
  }
  ReadStuffConfig(g, text);
}

}  // namespace graphics
