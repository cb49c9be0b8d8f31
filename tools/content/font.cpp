// text.bmp: the bitmap font, 16 x 20 cells in two rows (blank, A..Z; the
// digits and the 16 extra glyphs named by stuff.cfg).
#include <charconv>
#include <map>
#include <sstream>

#include "content.h"

namespace content {
namespace {

// Each glyph cell in text.bmp is 16 px wide and 20 px tall.
constexpr int kCellW = 16;
constexpr int kCellH = 20;
constexpr int kRows = 8;       // a small pixel map, doubled when drawn
constexpr int kFullRows = 16;  // a pixel map at full size

using Glyph = std::vector<std::string>;  // rows of 'X' and '.'

// Each "glyph CODE" line starts a glyph, and the lines of 'X' and '.' after it are its rows. Blank
// lines and lines starting with '#' are skipped. Errors name the 1-based line number.
std::map<int, Glyph> ReadGlyphs(const std::string& text) {
  std::map<int, Glyph> glyphs;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  int current = -1;
  auto fail = [&](const std::string& why) -> void { throw Error("font.txt line " + std::to_string(line) + ": " + why); };
  // Checks the glyph that just closed. It runs at each new glyph header and once after the last
  // line.
  auto finish = [&]() {
    if (current < 0) return;
    const Glyph& g = glyphs[current];
    const size_t w = g.empty() ? 0 : g[0].size();
    // A header with no rows gives w = 0 and fails both checks.
    const bool small = g.size() == kRows && (w == 6 || w == 7);
    const bool full = g.size() == kFullRows && w >= 6 && w <= 14;
    if (!small && !full) {
      throw Error("font.txt: glyph " + std::to_string(current) + " must be 8 rows of 6 or 7 pixels, or 16 rows of 6 to 14");
    }
  };
  while (std::getline(in, raw)) {
    ++line;
    // Strips the carriage return that CRLF files leave.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || raw[0] == '#') continue;
    // rfind at position 0 is a prefix test.
    if (raw.rfind("glyph ", 0) == 0) {
      finish();
      std::string rest = raw.substr(6);
      int code = 0;
      auto r = std::from_chars(rest.data(), rest.data() + rest.size(), code);
      // Codes must be 1..255; a negative number also fails here.
      if (r.ec != std::errc() || code < 1 || code > 255) fail("expected: glyph CODE");
      if (glyphs.count(code)) fail("glyph " + std::to_string(code) + " drawn twice");
      current = code;
      // Creates the entry before any rows arrive. That lets the duplicate check catch a repeated
      // header even when it has no rows, and lets finish() find it.
      glyphs[code];
      continue;
    }
    if (current < 0) fail("pixel row before the first glyph line");
    if (raw.find_first_not_of("X.") != std::string::npos) fail("a pixel row holds only 'X' and '.'");
    Glyph& g = glyphs[current];
    // The first row fixes the glyph's width.
    if (!g.empty() && g[0].size() != raw.size()) fail("rows of one glyph differ in width");
    // The check comes before the push, so a 17th row is rejected.
    if (g.size() == kFullRows) fail("more than " + std::to_string(kFullRows) + " rows");
    g.push_back(raw);
  }
  finish();
  return glyphs;
}

// Doubles a pixel map, rounding the corners of diagonal steps (the Scale2x
// rule: a corner takes its two neighbours' value when they agree).
Glyph Double(const Glyph& in) {
  // in[0] exists because ReadGlyphs rejects glyphs with no rows. Reads outside the map return '.',
  // so edges count as blank.
  const int w = static_cast<int>(in[0].size()), h = static_cast<int>(in.size());
  auto at = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? '.' : in[y][x]; };
  Glyph out(h * 2, std::string(w * 2, '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
      // Take a blank pixel whose left (c) and up (a) neighbours are 'X' while right (b) and down
      // (d) are '.': its top-left quarter becomes 'X'. That fills the inner corner of a diagonal
      // step.
      out[2 * y][2 * x] = (c == a && c != d && a != b) ? a : p;
      out[2 * y][2 * x + 1] = (a == b && a != c && b != d) ? b : p;
      out[2 * y + 1][2 * x] = (d == c && d != b && c != a) ? c : p;
      out[2 * y + 1][2 * x + 1] = (b == d && b != a && d != c) ? d : p;
    }
  return out;
}

// Draws one glyph into the cell whose top-left corner is (cx, cy).
void DrawGlyph(art::Image& img, const Glyph& g, int cx, int cy) {
  // A small glyph doubles to 16 rows of 12 or 14 px; a full one is used as is.
  const Glyph big = g.size() == kRows ? Double(g) : g;
  const int bw = static_cast<int>(big[0].size()), bh = static_cast<int>(big.size());
  // The glyph is centred across the cell: width 14 gives ox = cx + 1 and width 12 gives cx + 2.
  // The 2-row top margin leaves 2 rows below a 16-row glyph.
  const int ox = cx + (kCellW - bw) / 2, oy = cy + 2;
  art::Mask body(img.W(), img.H());
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x)
      if (big[y][x] == 'X') body.Set(ox + x, oy + y);
  // A shadow one pixel down and right, then the outline, then the letter.
  art::Mask ring = body.Ring(true);
  // Only shifted pixels that show past both the letter and its outline stay as shadow.
  art::Mask shadow = ring.Shifted(1, 1).Add(body.Shifted(1, 1)).Cut(body).Cut(ring);
  art::Mask cell(img.W(), img.H());
  cell.Rect(cx, cy, cx + kCellW, cy + kCellH);
  // Clipping to the cell keeps the shadow and outline out of neighbouring cells. The body is
  // painted last, over both.
  shadow.Keep(cell);
  ring.Keep(cell);
  art::Fill(img, shadow, art::Col{60, 30, 70});
  art::Fill(img, ring, art::kInk);
  const art::Col top{255, 255, 250}, mid{255, 238, 150}, bottom{255, 170, 40};
  art::FillBy(img, body, [&](int, int y) {
    // t runs from 0 on the glyph's top row to 1 on its last. The first 45% blends top to mid and
    // the rest mid to bottom. bh is at least 16, so the division never divides by zero.
    double t = (y - oy) / static_cast<double>(bh - 1);
    return t < 0.45 ? art::Mix(top, mid, t / 0.45) : art::Mix(mid, bottom, (t - 0.45) / 0.55);
  });
  // A glint on the upper-left edge of every stroke.
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x)
      if (body.At(ox + x, oy + y) && !body.At(ox + x - 1, oy + y) && y < bh / 2) img.Set(ox + x, oy + y, art::kWhite);
}

}  // namespace

// Reads and parses font.txt again on every call. Small glyphs come back doubled, as DrawGlyph
// would use them.
std::vector<std::string> FontGlyph(const Paths& p, int code) {
  const std::map<int, Glyph> glyphs = ReadGlyphs(ReadSource(p, "font.txt"));
  auto it = glyphs.find(code);
  if (it == glyphs.end()) throw Error("font.txt has no glyph for character code " + std::to_string(code));
  return it->second.size() == kRows ? Double(it->second) : it->second;
}

void BuildFont(const Paths& p, const Stuff& stuff) {
  const std::map<int, Glyph> glyphs = ReadGlyphs(ReadSource(p, "font.txt"));
  auto glyph = [&](int code) -> const Glyph& {
    auto it = glyphs.find(code);
    if (it == glyphs.end()) throw Error("font.txt has no glyph for character code " + std::to_string(code));
    return it->second;
  };
  // In both rows, cell 0 stays blank. The top row holds A..Z in cells 1..26. The bottom row holds
  // digits 0..9 in cells 1..10 and the 16 extras in cells 11..26.
  art::Image img(27 * kCellW, 2 * kCellH);
  for (int n = 1; n <= 26; ++n) DrawGlyph(img, glyph('A' + n - 1), n * kCellW, 0);
  for (int d = 0; d <= 9; ++d) DrawGlyph(img, glyph('0' + d), (d + 1) * kCellW, kCellH);
  // Every code in stuff.font_extras must have a glyph, or glyph() throws.
  for (int k = 0; k < 16; ++k) DrawGlyph(img, glyph(stuff.font_extras[k]), (k + 11) * kCellW, kCellH);
  WriteBitmap(p, "text.bmp", img);
}

}  // namespace content
