/*
 * Joins folder and file names with the game's separator, and checks that a name typed or read from
 * outside is a plain file name.
 */
#include "base/paths.h"

#include <algorithm>

namespace base {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder gets no separator, so "" and "a.qgm" give "a.qgm". "maps\" and "maps" both
  // give "maps\a.qgm".
  if (!out.empty() && out.back() != kSeparator) out += kSeparator;
  out += name;
  return out;
}

bool FileNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u == 127) return false;
  switch (c) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '@': case '\\': case '|':
      return false;
    default:
      return true;
  }
}

bool PlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), FileNameChar);
}

}  // namespace base
