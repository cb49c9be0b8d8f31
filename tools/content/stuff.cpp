// stuff.cfg, read strictly: the game's reader forgives a lot (it skips what
// it cannot use and reports the first problem on screen), the build does not.
#include <sstream>

#include "base/text.h"
#include "content.h"
#include "world/numbers.h"

namespace content {
namespace {

// A whole number in a field; blanks and a line's "\r" may stand around it.
bool ParseInt(std::string_view field, int& out) { return base::ParseInt(base::Trim(field, " \t\r"), out); }

// Splits at every comma and keeps empty fields: "a,,b" gives "a", "" and "b"; text without a comma
// gives one field.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t c = s.find(',', start);
    if (c == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, c - start));
    start = c + 1;
  }
}

[[noreturn]] void Fail(int line, const std::string& why) {
  throw Error("stuff.cfg line " + std::to_string(line) + ": " + why);
}

}  // namespace

Stuff ParseStuff(const std::string& text) {
  Stuff st;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  int fonts = 0;
  int section = 1;  // 1 font, 2 dudes, 3 FX, 4 decals, 5 behaviours, 6 rules, 7 done
  // Reading stops once the sixth section is closed; anything after that is ignored.
  while (section < 7 && std::getline(in, raw)) {
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Blank lines and lines starting with '/' are skipped in every section.
    if (raw.empty() || raw[0] == '/') continue;
    if (section == 1) {
      int code;
      if (!ParseInt(raw, code)) Fail(line, "expected a character code of the font's extra glyphs");
      if (code < 1 || code > 255) Fail(line, "character code out of range 1..255");
      if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
        Fail(line, "letters and digits have their own glyphs");
      }
      for (int k = 0; k < fonts; ++k)
        if (st.font_extras[k] == code) Fail(line, "character code listed twice");
      st.font_extras[fonts++] = code;
      // Section 2 starts right after the sixteenth code, with no '?' line; a '?' here fails as a
      // number.
      if (fonts == 16) section = 2;
      continue;
    }
    // Each '?' line closes the current section.
    if (raw[0] == '?') {
      ++section;
      continue;
    }
    std::vector<std::string> f = Split(raw);
    if (section <= 4) {
      Rect* rects = section == 2 ? st.dude.data() : section == 3 ? st.fx.data() : st.decal.data();
      // Entry numbers run 0..limit, both ends included.
      const int limit = section == 2 ? 30 : section == 3 ? 20 : 50;
      if (f.size() != 5) Fail(line, "expected number,top,left,right,bottom");
      int n, v[4];
      if (!ParseInt(f[0], n) || n < 0 || n > limit) Fail(line, "entry number must be 0.." + std::to_string(limit));
      for (int i = 0; i < 4; ++i)
        if (!ParseInt(f[i + 1], v[i]) || v[i] < 0) Fail(line, "rectangle sides must be whole numbers 0 or more");
      // The file gives top before left; the Rect takes left first.
      Rect r{v[1], v[0], v[2], v[3], true};
      // A zero width or height counts as empty.
      if (r.right <= r.left || r.bottom <= r.top) Fail(line, "empty rectangle");
      if (rects[n].set) Fail(line, "entry " + std::to_string(n) + " given twice");
      rects[n] = r;
      continue;
    }
    // Sections 5 and 6.
    if (f.size() != 3) Fail(line, "expected file,tile,value");
    Stuff::TileLine t;
    t.file = f[0];
    t.line = line;
    // A game path must start with a backslash and hold at least five characters.
    if (t.file.size() < 5 || t.file[0] != '\\') Fail(line, "file must be a game path such as \\default\\ground.bmp");
    if (!ParseInt(f[1], t.tile) || t.tile < 0 || t.tile > world::kLastTile)
      Fail(line, "tile must be 0.." + std::to_string(world::kLastTile));
    if (!ParseInt(f[2], t.value)) Fail(line, "value must be a whole number");
    (section == 5 ? st.behaviours : st.rules).push_back(t);
  }
  // A file that stops before the sixth section's '?' is rejected, even if everything read was
  // valid.
  if (section < 7) Fail(line, "the file ends before the \"?\" line that closes section 6");
  if (st.rules.size() > 100) Fail(line, "more than 100 editor tile rules");
  return st;
}

}  // namespace content
