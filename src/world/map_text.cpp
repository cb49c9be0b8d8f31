// The text form of a map: writer and reader.
#include "world/map_text.h"

#include <charconv>
#include <map>
#include <vector>

#include "base/format.h"
#include "base/text.h"

namespace world {

namespace {

// The index of a name is the layer's number throughout: 0..2 are the tile layers, 3 the clip layer
// and 4 the item layer, both when the layers are written and when a "layer" line is recognised.
const char* const kLayerNames[5] = {"back", "middle", "front", "clip", "item"};
// Escapes are written with upper-case digits; UnescapeMapText also accepts lower case.
const char kHex[] = "0123456789ABCDEF";

using base::Fail;
using base::NextWord;

// The shortest text that reads back as exactly the same double.
std::string ExactDouble(double v) {
  // A negative zero also compares equal to 0 here, so it is written as "0" and reads back as plain
  // zero, which operator== still counts as equal.
  if (v == 0) return "0";
  char buf[64];
  // Without a format argument, to_chars gives the shortest text that reads back as the same
  // double.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// A whole non-negative decimal number of at most 9 digits.
bool ParseCount(std::string_view text, int32_t& out) {
  // Nine digits are at most 999999999, which fits int32_t, so from_chars cannot overflow and its
  // result needs no check; an empty word (a missing number) fails here.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return true;
}

std::string TileCellText(int32_t v) {
  // The empty cell is written ".", a value whose slot and tile are in range as "slot:tile", and
  // anything else as its plain decimal value.
  if (v == kEmptyTile) return ".";
  const int32_t s = SlotOf(v), t = TileOf(v);
  if (v >= 0 && s <= kLastTextureSlot && t <= kLastTile) return std::to_string(s) + ":" + std::to_string(t);
  return std::to_string(v);
}

bool ParseTileCell(std::string_view text, int32_t& out) {
  if (text == ".") {
    out = kEmptyTile;
    return true;
  }
  const size_t colon = text.find(':');
  // Without a colon the cell is a raw stored value; range checks on it are left to CheckMapData at
  // the end of MapFromText.
  if (colon == std::string_view::npos) return ParseCount(text, out);
  int32_t s = 0, t = 0;
  if (!ParseCount(text.substr(0, colon), s) || !ParseCount(text.substr(colon + 1), t)) return false;
  // A tile at or above kSlotScale would spill into the slot part of the stored value, so it is
  // refused here rather than folded into another slot.
  if (s > kEmptySlot || t >= kSlotScale) return false;
  out = MakeTile(s, t);
  return true;
}

bool ParseSmallCell(std::string_view text, int16_t& out) {
  if (text == ".") {
    out = 0;
    return true;
  }
  int32_t v = 0;
  // The limit keeps the value within int16_t; the 0..5 status range is checked later by
  // CheckMapData.
  if (!ParseCount(text, v) || v > 32767) return false;
  out = static_cast<int16_t>(v);
  return true;
}

}  // namespace

// Control bytes, bytes from 127 up, '%' itself and a space at either end become %XX; the reader
// trims trailing blanks from each line, so an unescaped end space could be lost. Example: "a b "
// becomes "a b%20", while the inner space stays.
std::string EscapeMapText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    const bool edge_space = u == ' ' && (i == 0 || i + 1 == text.size());
    if (u < 32 || u >= 127 || u == '%' || edge_space) {
      out += '%';
      // The high nibble comes first: byte 10 becomes "%0A".
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += static_cast<char>(u);
    }
  }
  return out;
}

// The result is built in a local string and moved into out only on success, so out is untouched
// when an escape is bad.
bool UnescapeMapText(std::string_view text, std::string& out) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      s += text[i];
      continue;
    }
    // Two characters must follow the '%': for "a%4" (size 3) the '%' is at 1, and 1 + 2 >= 3
    // fails.
    if (i + 2 >= text.size()) return false;
    const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    s += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  out = std::move(s);
  return true;
}

std::string MapToText(const MapData& map) {
  std::string out;
  // Only a capacity hint of about three characters per cell in each of the five layers, plus room
  // for the header lines.
  out.reserve(map.cells() * 3 * 5 + 1024);
  out += "qvk-map 1\n";
  // The size line gives counts, not indices: x_max 28 and y_max 24 are written as "size 29 25".
  out += "size " + std::to_string(map.columns()) + " " + std::to_string(map.rows()) + "\n";
  out += "colour " + ExactDouble(map.R) + " " + ExactDouble(map.G) + " " + ExactDouble(map.B) + "\n";
  for (const TextureEntry& t : map.textures) {
    out += "texture " + std::to_string(t.slot);
    // An empty name gets no trailing space, and the reader takes an empty rest as the empty name.
    if (!t.name.empty()) out += " " + EscapeMapText(t.name);
    out += "\n";
  }
  const std::vector<int32_t>* tiles[3] = {&map.back, &map.middle, &map.front};
  for (int layer = 0; layer < 5; ++layer) {
    out += std::string("layer ") + kLayerNames[layer] + "\n";
    for (int y = 0; y <= map.y_max; ++y) {
      for (int x = 0; x <= map.x_max; ++x) {
        if (x > 0) out += ' ';
        const size_t i = map.Index(x, y);
        if (layer < 3) {
          out += TileCellText((*tiles[layer])[i]);
        } else {
          const int16_t v = layer == 3 ? map.clip[i] : map.item[i];
          out += v == 0 ? std::string(".") : std::to_string(v);
        }
      }
      out += '\n';
    }
  }
  // Item texts pair with the non-zero item cells in grid order, the same pairing ApplyGrids uses;
  // each info line names its cell, so the reader can match the lines in any order.
  size_t next_text = 0;
  for (int y = 0; y <= map.y_max; ++y) {
    for (int x = 0; x <= map.x_max; ++x) {
      if (map.item[map.Index(x, y)] == kItemNothing || next_text >= map.item_texts.size()) continue;
      const std::string& text = map.item_texts[next_text++];
      out += "info " + std::to_string(x) + " " + std::to_string(y);
      if (!text.empty()) out += " " + EscapeMapText(text);
      out += '\n';
    }
  }
  return out;
}

// Everything is built in a local MapData and moved into out only after CheckMapData passes, so out
// keeps its old value on any failure.
bool MapFromText(std::string_view text, MapData& out, std::string* error) {
  // The meaningful lines with their numbers (blank lines and comments dropped).
  struct Line {
    int number;
    std::string_view text;
  };
  std::vector<Line> lines;
  {
    int number = 0;
    size_t start = 0;
    // The "<=" also handles a final line without a newline; number counts every physical line,
    // including dropped ones, so the error messages name the right line.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++number;
      // A line ending "\r\n" loses its "\r" with the trailing blanks.
      std::string_view line = base::TrimRight(text.substr(start, end - start), " \t\r");
      // A line whose first non-blank character is '#' is a comment.
      if (!base::TrimLeft(line).empty() && base::TrimLeft(line)[0] != '#') lines.push_back({number, line});
      if (end == text.size()) break;
      start = end + 1;
    }
  }
  auto at = [](int number, const std::string& message) { return "line " + std::to_string(number) + ": " + message; };

  if (lines.empty()) return Fail(error, "the text is empty");
  {
    std::string_view rest = lines[0].text;
    std::string_view word = NextWord(rest);
    if (word != "qvk-map") return Fail(error, at(lines[0].number, "the first line must be 'qvk-map 1'"));
    // The version must be exactly "1": "qvk-map 2" fails with the unknown-version message.
    if (rest != "1") return Fail(error, at(lines[0].number, "version " + std::string(rest) + " of the form is not known"));
  }

  MapData map;
  bool have_size = false, have_colour = false;
  bool have_layer[5] = {false, false, false, false, false};
  // Kept by cell index so that emplace can detect a second text for the same cell.
  std::map<size_t, std::string> infos;  // by cell index

  for (size_t li = 1; li < lines.size(); ++li) {
    const Line& line = lines[li];
    std::string_view rest = line.text;
    const std::string_view word = NextWord(rest);
    if (word == "size") {
      if (have_size) return Fail(error, at(line.number, "a second size line"));
      int32_t w = 0, h = 0;
      std::string_view ws = NextWord(rest), hs = NextWord(rest);
      if (!ParseCount(ws, w) || !ParseCount(hs, h) || !rest.empty())
        return Fail(error, at(line.number, "the size must be 'size COLUMNS ROWS'"));
      if (w < 1 || w > kGridSize || h < 1 || h > kGridSize) {
        const std::string most = std::to_string(kGridSize);
        return Fail(error, at(line.number, "the size must be 1.." + most + " columns and 1.." + most + " rows"));
      }
      // Example: "size 29 25" gives x_max 28 and y_max 24; Resize fills every grid with blank
      // cells.
      map.Resize(static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1));
      have_size = true;
    } else if (word == "colour") {
      if (have_colour) return Fail(error, at(line.number, "a second colour line"));
      double c[3];
      for (double& v : c) {
        std::string_view piece = NextWord(rest);
        if (!base::ParseDouble(piece, v))
          return Fail(error, at(line.number, "the colour must be three decimal numbers"));
      }
      // A fourth piece after the three numbers is refused.
      if (!rest.empty()) return Fail(error, at(line.number, "the colour must be three decimal numbers"));
      map.R = c[0];
      map.G = c[1];
      map.B = c[2];
      have_colour = true;
    } else if (word == "texture") {
      int32_t slot = 0;
      // The rest of the line after the slot is the name, possibly empty; a slot may appear more
      // than once, and the entries are kept in file order.
      if (!ParseCount(NextWord(rest), slot) || slot > kLastTextureSlot)
        return Fail(error,
                    at(line.number, "the texture slot must be a number from 0 to " + std::to_string(kLastTextureSlot)));
      std::string name;
      if (!UnescapeMapText(rest, name)) return Fail(error, at(line.number, "a '%' must be followed by two hex digits"));
      if (name.find('?') != std::string::npos)
        return Fail(error, at(line.number, "a texture name cannot contain '?'"));
      map.textures.push_back(TextureEntry{static_cast<int16_t>(slot), std::move(name)});
    } else if (word == "layer") {
      // The row and column counts come from the size, and since a second size line is refused, the
      // grids cannot be resized after a layer has filled them.
      if (!have_size) return Fail(error, at(line.number, "the size line must come before the layers"));
      int layer = -1;
      for (int k = 0; k < 5; ++k)
        if (rest == kLayerNames[k]) layer = k;
      if (layer < 0)
        return Fail(error, at(line.number, "unknown layer '" + std::string(rest) +
                                               "' (back, middle, front, clip or item)"));
      if (have_layer[layer]) return Fail(error, at(line.number, "a second " + std::string(rest) + " layer"));
      have_layer[layer] = true;
      std::vector<int32_t>* tiles[3] = {&map.back, &map.middle, &map.front};
      // The rows are the next meaningful lines, taken by advancing li, so blank and comment lines
      // between the rows are skipped. Example: a 3 x 2 map needs two lines of three cells after
      // "layer clip".
      for (int y = 0; y <= map.y_max; ++y) {
        if (++li >= lines.size())
          return Fail(error, "the " + std::string(kLayerNames[layer]) + " layer ends after " + std::to_string(y) +
                                 " rows of " + std::to_string(map.rows()));
        const Line& row = lines[li];
        std::string_view cells = row.text;
        for (int x = 0; x <= map.x_max; ++x) {
          std::string_view cell = NextWord(cells);
          if (cell.empty())
            return Fail(error, at(row.number, "the row has " + std::to_string(x) + " cells, not " +
                                                  std::to_string(map.columns())));
          const size_t i = map.Index(x, y);
          bool ok;
          if (layer < 3) {
            ok = ParseTileCell(cell, (*tiles[layer])[i]);
          } else {
            ok = ParseSmallCell(cell, layer == 3 ? map.clip[i] : map.item[i]);
          }
          if (!ok) return Fail(error, at(row.number, "cell " + std::to_string(x) + " '" + std::string(cell) +
                                                         "' is not a cell of the " + kLayerNames[layer] + " layer"));
        }
        if (!cells.empty())
          return Fail(error, at(row.number, "the row has more than " + std::to_string(map.columns()) + " cells"));
      }
    } else if (word == "info") {
      if (!have_size) return Fail(error, at(line.number, "the size line must come before the item texts"));
      int32_t x = 0, y = 0;
      if (!ParseCount(NextWord(rest), x) || !ParseCount(NextWord(rest), y))
        return Fail(error, at(line.number, "an item text must be 'info X Y TEXT'"));
      // ParseCount admits no sign, so only the upper bounds need checking.
      if (x > map.x_max || y > map.y_max)
        return Fail(error, at(line.number, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                               ") is outside the map"));
      std::string value;
      if (!UnescapeMapText(rest, value)) return Fail(error, at(line.number, "a '%' must be followed by two hex digits"));
      if (value.find('|') != std::string::npos) return Fail(error, at(line.number, "an item text cannot contain '|'"));
      const size_t i = map.Index(x, y);
      if (!infos.emplace(i, std::move(value)).second)
        return Fail(error, at(line.number, "a second item text for cell (" + std::to_string(x) + ", " +
                                               std::to_string(y) + ")"));
    } else {
      return Fail(error, at(line.number, "unknown line '" + std::string(word) + "'"));
    }
  }

  // Apart from layers and item texts needing the size first, the lines may come in any order, so
  // completeness is checked only after all of them have been read.
  if (!have_size) return Fail(error, "the text has no size line");
  if (!have_colour) return Fail(error, "the text has no colour line");
  for (int k = 0; k < 5; ++k)
    if (!have_layer[k]) return Fail(error, "the text has no " + std::string(kLayerNames[k]) + " layer");

  // Item texts in grid order, exactly one per cell with an item.
  for (int y = 0; y <= map.y_max; ++y) {
    for (int x = 0; x <= map.x_max; ++x) {
      const size_t i = map.Index(x, y);
      auto it = infos.find(i);
      if (map.item[i] == kItemNothing) {
        if (it != infos.end())
          return Fail(error, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") has an item text but no item");
        continue;
      }
      if (it == infos.end())
        return Fail(error, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") has an item but no 'info' line");
      map.item_texts.push_back(std::move(it->second));
    }
  }
  // CheckMapData completes the range checks left open above: slot and tile values, statuses 0..5,
  // names and texts, and finite colours.
  if (!CheckMapData(map, error)) return false;
  out = std::move(map);
  return true;
}

}  // namespace world
