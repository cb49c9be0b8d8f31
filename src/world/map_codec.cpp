// The .qgm byte code: decoder and encoder.
#include "world/map_codec.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "base/numeric.h"
#include "base/text.h"

namespace world {

namespace {

// Tile layers check for this byte before any cell decoding, so there it always switches the
// current slot and never stands for a cell. The next byte is the new slot plus one. The clip and
// item layers do not look for it.
constexpr uint8_t kSlotMarker = 254;
// Starts a run in every layer: a count byte n, then one cell byte, filling n + 1 cells. So a run
// covers 1 to 256 cells before it is cut at the row end.
constexpr uint8_t kRunMarker = 255;
// Ends the texture list. It has the same value as the run marker, but it is only read where the
// list is parsed, before any layer.
constexpr uint8_t kListEnd = 255;

// Indexed by the layer number that DecodeTiles, DecodeSmall and CheckMapData pass. 0..2 are the
// tile layers, 3 is clip and 4 is item. These names only go into error text.
const char* const kLayerNames[5] = {"back", "middle", "front", "clip", "item"};

using base::Fail;

// For example, CellText(3, 7) gives "(3, 7)".
std::string CellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// A byte reader over the whole file.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // This does no bounds check, so callers must test AtEnd first, as the texture-list loop does.
  uint8_t Peek() const { return static_cast<uint8_t>(bytes_[pos_]); }
  // At the end this returns false without moving and leaves b untouched. Decoders use that as
  // their "ends early" signal.
  bool Take(uint8_t& b) {
    if (pos_ >= bytes_.size()) return false;
    b = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  // The text up to the next `stop` byte; the stop byte is consumed.
  bool TextUpTo(char stop, std::string_view& text) {
    // If there is no stop byte, the cursor stays put and the caller fails. A stop byte right at
    // the cursor gives empty text.
    const size_t p = bytes_.find(stop, pos_);
    if (p == std::string_view::npos) return false;
    text = bytes_.substr(pos_, p - pos_);
    pos_ = p + 1;
    return true;
  }
  // This offset is relative to the view the cursor was built on. DecodeMap skips the three header
  // bytes, hence its bytes.size() - 3 - pos().
  size_t pos() const { return pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// A number as the size part holds it: decimal, rounded to a whole number
// (halves to even), 0..499.
bool ParseIndex(std::string_view text, int16_t& out) {
  double v = 0;
  if (!base::ParseDouble(text, v)) return false;
  // Rounding happens before the range check. So "2.5" gives 2, "12.6" gives 13, and "-0.4" rounds
  // to 0 and is accepted.
  const int64_t n = base::Nearest(v);
  if (n < 0 || n > kMaxMapIndex) return false;
  out = static_cast<int16_t>(n);
  return true;
}

std::string Quoted(std::string_view text) {
  // Short and printable enough for a one-line reason.
  std::string out = "'";
  // Only the first 40 bytes are shown. Control bytes become %XX in hex (a tab becomes %09), and
  // bytes from 128 up pass through unchanged.
  for (char c : text.substr(0, 40)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  if (text.size() > 40) out += "...";
  return out + "'";
}

// Reads one tile layer. The current slot carries over from the previous
// layer (and, for the first layer, from the reader's start slot).
bool DecodeTiles(Cursor& in, const MapData& map, int layer, int32_t& slot, std::vector<int32_t>& grid,
                 std::string* error) {
  const char* name = kLayerNames[layer];
  const int xmax = map.x_max;
  for (int y = 0; y <= map.y_max; ++y) {
    // The grid must already hold one value per cell; DecodeMap calls Resize before any decoder
    // runs.
    int32_t* row = grid.data() + static_cast<size_t>(y) * map.columns();
    int x = 0;
    while (x <= xmax) {
      uint8_t b;
      if (!in.Take(b)) return Fail(error, std::string("the ") + name + " layer ends early at cell " + CellText(x, y));
      if (b == kSlotMarker) {
        uint8_t s;
        if (!in.Take(s))
          return Fail(error, std::string("the ") + name + " layer ends inside a slot marker at cell " + CellText(x, y));
        if (s == 0)
          return Fail(error, std::string("a slot marker of the ") + name + " layer names slot -1 at cell " +
                                 CellText(x, y));
        // A slot marker uses no cell, so x stays put and the loop reads again. The slot is a
        // reference, so the change carries into the next tile layer.
        slot = s - 1;
        continue;
      }
      int count = 1;
      uint8_t c = b;
      if (b == kRunMarker) {
        uint8_t n;
        if (!in.Take(n) || !in.Take(c))
          return Fail(error, std::string("the ") + name + " layer ends inside a run at cell " + CellText(x, y));
        // The count is cut so a run never spills into the next row. For example, with xmax 9, x 7
        // and n 10, count is min(10, 2) + 1 = 3, filling cells 7..9.
        count = std::min<int>(n, xmax - x) + 1;  // a run stops at the row's end
      }
      // Cell byte c is tile c - 1: 1..250 are tiles 0..249. Slot 254 has no
      // tiles, only the empty cell.
      const int tile = static_cast<int>(c) - 1;
      if (tile < 0 || tile > kLastTile)
        return Fail(error, "tile " + std::to_string(tile) + " at cell " + CellText(x, y) + " of the " + name +
                               " layer does not exist (tiles are 0.." + std::to_string(kLastTile) + ")");
      // The empty slot may only hold tile 0, which is the check CheckMapData repeats for the
      // encoder.
      if (slot == kEmptySlot && tile != 0)
        return Fail(error, "tile " + std::to_string(tile) + " of the empty slot " + std::to_string(kEmptySlot) +
                               " at cell " + CellText(x, y) + " of the " + name + " layer");
      // Every cell of a run gets the same packed slot and tile, so a run never mixes slots.
      const int32_t v = MakeTile(slot, tile);
      std::fill(row + x, row + x + count, v);
      x += count;
    }
  }
  return true;
}

// Mirrors DecodeTiles without slot markers. Here a 254 byte is an ordinary cell byte, and a 0 byte
// decodes to -1 and is refused.
bool DecodeSmall(Cursor& in, const MapData& map, int layer, std::vector<int16_t>& grid, std::string* error) {
  const char* name = kLayerNames[layer];
  const int xmax = map.x_max;
  for (int y = 0; y <= map.y_max; ++y) {
    int16_t* row = grid.data() + static_cast<size_t>(y) * map.columns();
    int x = 0;
    while (x <= xmax) {
      uint8_t c;
      if (!in.Take(c)) return Fail(error, std::string("the ") + name + " layer ends early at cell " + CellText(x, y));
      int count = 1;
      if (c == kRunMarker) {
        uint8_t n;
        if (!in.Take(n) || !in.Take(c))
          return Fail(error, std::string("the ") + name + " layer ends inside a run at cell " + CellText(x, y));
        count = std::min<int>(n, xmax - x) + 1;
      }
      const int v = static_cast<int>(c) - 1;
      if (v < 0 || v > kLastStatus)
        return Fail(error, std::string(layer == 3 ? "clip" : "item") + " status " + std::to_string(v) +
                               " at cell " + CellText(x, y) + " is not one of 0.." + std::to_string(kLastStatus));
      std::fill(row + x, row + x + count, static_cast<int16_t>(v));
      x += count;
    }
  }
  return true;
}

bool ParseColourPiece(std::string_view text, const char* which, double& out, std::string* error) {
  if (!base::ParseDouble(text, out))
    return Fail(error, std::string("the colour's ") + which + " part " + Quoted(text) + " is not a number");
  return true;
}

}  // namespace

// Every layer is refilled with empty tiles or zero and the item texts are dropped. Textures and
// colour are left as they were.
void MapData::Resize(int16_t new_x_max, int16_t new_y_max) {
  x_max = new_x_max;
  y_max = new_y_max;
  const size_t n = cells();
  back.assign(n, kEmptyTile);
  middle.assign(n, kEmptyTile);
  front.assign(n, kEmptyTile);
  clip.assign(n, 0);
  item.assign(n, 0);
  item_texts.clear();
}

// Parts are read strictly in order: header, texture list, size, colour, grids, item texts. On
// failure, out may already hold a cleared texture list or partly decoded grids.
bool DecodeMap(std::string_view bytes, const DecodeStart& start, MapData& out, std::string* error) {
  if (bytes.empty()) return Fail(error, "the file is empty");
  if (bytes.size() < 3 || bytes.substr(0, 3) != "QGM") return Fail(error, "the file does not begin with QGM");
  Cursor in(bytes.substr(3));

  // Texture list, up to byte 255.
  out.textures.clear();
  for (;;) {
    if (in.AtEnd()) return Fail(error, "the texture list has no end mark (byte 255)");
    if (in.Peek() == kListEnd) break;
    uint8_t s;
    // This cannot fail: the AtEnd check above guarantees a byte.
    in.Take(s);
    if (s == 0) return Fail(error, "texture entry " + std::to_string(out.textures.size() + 1) + " names slot -1");
    std::string_view name;
    if (!in.TextUpTo('?', name))
      return Fail(error, "texture entry for slot " + std::to_string(s - 1) + " has no end mark ('?')");
    out.textures.push_back(TextureEntry{static_cast<int16_t>(s - 1), std::string(name)});
  }
  uint8_t end_mark;
  // This consumes the end byte that Peek saw, so the size text starts right after it.
  in.Take(end_mark);

  // Size.
  std::string_view xs, ys;
  // The size holds last indices, not counts: "12x7?" gives x_max 12 and y_max 7, a 13 by 8 map.
  if (!in.TextUpTo('x', xs)) return Fail(error, "the size has no 'x'");
  int16_t x_max = 0, y_max = 0;
  if (!ParseIndex(xs, x_max))
    return Fail(error, "the last column " + Quoted(xs) + " is not a number from 0 to " + std::to_string(kMaxMapIndex));
  if (!in.TextUpTo('?', ys)) return Fail(error, "the size has no end mark ('?')");
  if (!ParseIndex(ys, y_max))
    return Fail(error, "the last row " + Quoted(ys) + " is not a number from 0 to " + std::to_string(kMaxMapIndex));

  // Colour: "R G B"; a text without a space keeps the colour the reader had.
  std::string_view colour;
  if (!in.TextUpTo('?', colour)) return Fail(error, "the colour has no end mark ('?')");
  if (colour.empty()) return Fail(error, "the colour is empty");
  // The start colour stays unless the text has a space. "0.5 0.25 1" sets all three parts, "0.5 1"
  // is refused, and "abc" keeps the start colour without parsing it.
  double r = start.R, g = start.G, b = start.B;
  if (const size_t sp = colour.find(' '); sp != std::string_view::npos) {
    const std::string_view rest = colour.substr(sp + 1);
    const size_t sp2 = rest.find(' ');
    if (sp2 == std::string_view::npos) return Fail(error, "the colour " + Quoted(colour) + " has two parts, not three");
    if (!ParseColourPiece(colour.substr(0, sp), "red", r, error)) return false;
    if (!ParseColourPiece(rest.substr(0, sp2), "green", g, error)) return false;
    if (!ParseColourPiece(rest.substr(sp2 + 1), "blue", b, error)) return false;
  }

  // The fewest bytes five layers of this size can take (runs of 256 cells,
  // at most three single cells for a short rest): a file shorter than that
  // is refused before the grids are allocated.
  {
    const size_t cols = static_cast<size_t>(x_max) + 1, rows = static_cast<size_t>(y_max) + 1;
    // Worked case: a 300 by 2 map has cols 300, so row_bytes = 3*1 + min(44, 3) = 6 and need =
    // 5*2*6 = 60.
    const size_t row_bytes = 3 * (cols / 256) + std::min<size_t>(cols % 256, 3);
    const size_t need = 5 * rows * row_bytes;
    const size_t left = bytes.size() - 3 - in.pos();
    if (left < need)
      return Fail(error, "the file ends before its grids: a " + std::to_string(cols) + "x" + std::to_string(rows) +
                             " map needs at least " + std::to_string(need) + " more bytes, it has " +
                             std::to_string(left));
  }

  // Grids are allocated only after the length bound passed, so a tiny file cannot ask for a large
  // allocation.
  out.Resize(x_max, y_max);
  out.R = r;
  out.G = g;
  out.B = b;

  // The slot flows from the caller's start slot through back, middle and front in that order,
  // matching how the encoder writes them.
  int32_t slot = start.slot;
  if (!DecodeTiles(in, out, 0, slot, out.back, error)) return false;
  if (!DecodeTiles(in, out, 1, slot, out.middle, error)) return false;
  if (!DecodeTiles(in, out, 2, slot, out.front, error)) return false;
  if (!DecodeSmall(in, out, 3, out.clip, error)) return false;
  if (!DecodeSmall(in, out, 4, out.item, error)) return false;

  // Item texts, one per cell with an item, in grid order. Anything after the
  // last one is ignored.
  for (int y = 0; y <= y_max; ++y) {
    for (int x = 0; x <= x_max; ++x) {
      // Texts are matched to item cells in row order, so the k-th text belongs to the k-th cell
      // that holds an item.
      if (out.item[out.Index(x, y)] == kItemNothing) continue;
      std::string_view text;
      if (!in.TextUpTo('|', text))
        return Fail(error, "the item text of cell " + CellText(x, y) + " has no end mark ('|')");
      out.item_texts.emplace_back(text);
    }
  }
  return true;
}

// After a successful decode, the last front cell was written with the final current slot, so this
// equals the slot the reader ended with. An empty front layer gives 0.
int32_t EndSlot(const MapData& map) { return map.front.empty() ? 0 : SlotOf(map.front.back()); }

// This refuses everything EncodeMap could not write back so that DecodeMap reads the same map. A
// '?' in a name or a '|' in an item text would end its entry early.
bool CheckMapData(const MapData& map, std::string* error) {
  if (map.x_max < 0 || map.x_max > kMaxMapIndex || map.y_max < 0 || map.y_max > kMaxMapIndex)
    return Fail(error, "the size " + std::to_string(map.x_max + 1) + "x" + std::to_string(map.y_max + 1) +
                           " is outside 1x1.." + std::to_string(kGridSize) + "x" + std::to_string(kGridSize));
  const size_t n = map.cells();
  if (map.back.size() != n || map.middle.size() != n || map.front.size() != n || map.clip.size() != n ||
      map.item.size() != n)
    return Fail(error, "a layer does not hold one value per cell");
  for (const TextureEntry& t : map.textures) {
    if (t.slot < 0 || t.slot > kLastTextureSlot)
      return Fail(error, "texture slot " + std::to_string(t.slot) + " is not one of 0.." +
                             std::to_string(kLastTextureSlot));
    if (t.name.find('?') != std::string::npos)
      return Fail(error, "the texture name " + Quoted(t.name) + " of slot " + std::to_string(t.slot) +
                             " contains '?'");
  }
  for (double c : {map.R, map.G, map.B})
    if (!std::isfinite(c)) return Fail(error, "the colour is not a finite number");

  const std::vector<int32_t>* tiles[3] = {&map.back, &map.middle, &map.front};
  for (int layer = 0; layer < 3; ++layer) {
    const std::vector<int32_t>& grid = *tiles[layer];
    for (size_t i = 0; i < n; ++i) {
      const int32_t v = grid[i];
      const int32_t s = SlotOf(v), t = TileOf(v);
      // A negative packed value is refused first, whatever slot and tile it would unpack to.
      if (v < 0 || s > kEmptySlot || t > kLastTile || (s == kEmptySlot && t != 0)) {
        // The flat index goes back to a cell: with 10 columns, i = 25 is (5, 2).
        const int x = static_cast<int>(i % map.columns()), y = static_cast<int>(i / map.columns());
        return Fail(error, "cell " + CellText(x, y) + " of the " + kLayerNames[layer] + " layer holds " +
                               std::to_string(v) + ", which is no tile");
      }
    }
  }
  size_t items = 0;
  const std::vector<int16_t>* small[2] = {&map.clip, &map.item};
  for (int k = 0; k < 2; ++k) {
    for (size_t i = 0; i < n; ++i) {
      const int16_t v = (*small[k])[i];
      if (v < 0 || v > kLastStatus) {
        const int x = static_cast<int>(i % map.columns()), y = static_cast<int>(i / map.columns());
        return Fail(error, std::string(k == 0 ? "clip" : "item") + " status " + std::to_string(v) + " at cell " +
                               CellText(x, y) + " is not one of 0.." + std::to_string(kLastStatus));
      }
      // Nonzero item cells are counted to compare with the number of texts.
      if (k == 1 && v != 0) ++items;
    }
  }
  if (map.item_texts.size() != items)
    return Fail(error, std::to_string(items) + " cells hold an item but there are " +
                           std::to_string(map.item_texts.size()) + " item texts");
  for (const std::string& text : map.item_texts)
    if (text.find('|') != std::string::npos) return Fail(error, "the item text " + Quoted(text) + " contains '|'");
  return true;
}

bool EncodeMap(const MapData& map, std::string& out, std::string* error) {
  if (!CheckMapData(map, error)) return false;
  std::string s;
  s.reserve(64 + map.cells() * 2);
  s += "QGM";
  for (const TextureEntry& t : map.textures) {
    // The slot is written plus one, which the decoder undoes with s - 1. This is why CheckMapData
    // keeps slots to 0..kLastTextureSlot.
    s += static_cast<char>(t.slot + 1);
    s += t.name;
    s += '?';
  }
  s += static_cast<char>(kListEnd);
  // Last indices again, the same form DecodeMap's size part reads back.
  s += std::to_string(map.x_max) + "x" + std::to_string(map.y_max) + "?";
  s += base::FormatDouble(map.R) + " " + base::FormatDouble(map.G) + " " + base::FormatDouble(map.B) + "?";

  const int w = map.columns();
  // One row of a layer: runs of 4..256 equal cells, anything shorter cell
  // by cell; tile layers switch slots with a marker first.
  int32_t slot = -1;  // the writer starts with no slot
  auto write_row = [&](const auto* row, bool tiles) {
    int x = 0;
    while (x < w) {
      const int32_t v = row[x];
      if (tiles && SlotOf(v) != slot) {
        slot = SlotOf(v);
        s += static_cast<char>(kSlotMarker);
        s += static_cast<char>(slot + 1);
      }
      const int32_t cell = (tiles ? TileOf(v) : v) + 1;
      int k = x;
      while (k + 1 < w && k + 1 - x <= 255 && row[k + 1] == row[x]) ++k;
      // Fewer than four equal cells cost no more written singly than as a three-byte run. For
      // example, five equal cells at x 0 give k 4 and the bytes 255, 4, cell, which the decoder
      // expands to 5 cells.
      if (k - x < 3) {
        s += static_cast<char>(cell);
        x += 1;
      } else {
        s += static_cast<char>(kRunMarker);
        s += static_cast<char>(k - x);
        s += static_cast<char>(cell);
        x = k + 1;
      }
    }
  };
  // The layers are written in the order DecodeMap reads them: three tile layers, then clip, then
  // item.
  for (const std::vector<int32_t>* grid : {&map.back, &map.middle, &map.front})
    for (int y = 0; y <= map.y_max; ++y) write_row(grid->data() + static_cast<size_t>(y) * w, true);
  for (const std::vector<int16_t>* grid : {&map.clip, &map.item})
    for (int y = 0; y <= map.y_max; ++y) write_row(grid->data() + static_cast<size_t>(y) * w, false);
  // Texts are written in vector order, and the decoder gives them to item cells in row order.
  for (const std::string& text : map.item_texts) {
    s += text;
    s += '|';
  }
  out = std::move(s);
  return true;
}

// Keeps one entry per slot, in slot order; for a repeated slot the last entry wins. Out-of-range
// slots and names of four characters or fewer are dropped. For example, (3,"a.png"),
// (1,"rock.bmp"), (3,"wall.png"), (2,"x") gives (1,"rock.bmp"), (3,"wall.png").
std::vector<TextureEntry> WriterTextureList(const std::vector<TextureEntry>& textures) {
  std::array<const std::string*, kLastTextureSlot + 1> names{};
  for (const TextureEntry& t : textures)
    if (t.slot >= 0 && t.slot <= kLastTextureSlot) names[t.slot] = &t.name;
  std::vector<TextureEntry> out;
  for (int s = 0; s <= kLastTextureSlot; ++s)
    if (names[s] && names[s]->size() > 4) out.push_back(TextureEntry{static_cast<int16_t>(s), *names[s]});
  return out;
}

}  // namespace world
