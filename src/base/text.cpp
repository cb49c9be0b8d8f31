/*
 * Small text helpers: error reporting, whole-number parsing, trimming, word splitting and ASCII
 * case. The trims, Words and NextWord return views into the caller's text, so that text must
 * outlive them.
 */
#include "base/text.h"

#include <charconv>
#include <limits>
#include <utility>

namespace base {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ParseInt(std::string_view text, int64_t& out) {
  const std::string_view t = TrimSpaces(text);
  if (t.empty()) return false;
  // from_chars takes a minus sign but no plus sign and no blanks, and fails
  // on a value beyond the type's range.
  int64_t v = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  // A partial read such as "12x" leaves ptr before the end and is refused. On every failure out
  // keeps its old value.
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

bool ParseInt(std::string_view text, int32_t& out) {
  int64_t v = 0;
  if (!ParseInt(text, v)) return false;
  // The text is parsed at 64 bits first, so "3000000000" fails here on its range instead of
  // wrapping. out is left unchanged.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

std::string_view TrimLeft(std::string_view text, std::string_view chars) {
  const size_t a = text.find_first_not_of(chars);
  // Text that is empty, or made only of the given characters, gives an empty view instead of
  // calling substr(npos), which would throw.
  return a == std::string_view::npos ? std::string_view() : text.substr(a);
}

std::string_view TrimRight(std::string_view text, std::string_view chars) {
  const size_t b = text.find_last_not_of(chars);
  return b == std::string_view::npos ? std::string_view() : text.substr(0, b + 1);
}

std::string_view Trim(std::string_view text, std::string_view chars) { return TrimRight(TrimLeft(text, chars), chars); }

std::string_view TrimSpaces(std::string_view text) { return Trim(text, " "); }

std::vector<std::string_view> Words(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    // Each pass skips a whole run of separators, so leading, trailing and doubled separators make
    // no empty word: " a  b " gives "a" and "b".
    i = text.find_first_not_of(separators, i);
    if (i == std::string_view::npos) break;
    size_t j = text.find_first_of(separators, i);
    if (j == std::string_view::npos) j = text.size();
    words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

std::string_view NextWord(std::string_view& rest) {
  rest = TrimLeft(rest);
  size_t end = rest.find_first_of(kBlanks);
  if (end == std::string_view::npos) end = rest.size();
  const std::string_view word = rest.substr(0, end);
  // rest is trimmed again after the word, so a loop of NextWord calls sees each word once: "map  x
  // y" gives "map" and leaves "x y".
  rest = TrimLeft(rest.substr(end));
  return word;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace base
