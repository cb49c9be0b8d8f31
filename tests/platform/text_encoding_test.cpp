/*
 * Checks the conversions between single-byte Windows-1252 text and UTF-8 in both directions, and
 * the Windows-1252 letter-case helpers. The tests cover a full round trip of every byte value,
 * fixed tables of expected output, what the UTF-8 decoder drops, and case-insensitive comparison,
 * which relies on the per-byte upper and lower mappings.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// All 256 byte values, including 0 and the undefined ones, must come back unchanged after going to
// UTF-8 and back.
TEST(TextEncoding, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(TextEncoding, BytesToUtf8) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  // Each case pairs an eight-bit string with its expected UTF-8. The NUL case is built with an
  // explicit length so the string keeps its middle byte.
  const Case cases[] = {
      {"plain text 123", "plain text 123"},
      {"\x80", "\xE2\x82\xAC"},           // euro sign
      {"\x85", "\xE2\x80\xA6"},           // ellipsis
      {"\x8A", "\xC5\xA0"},               // S caron
      {"\x92", "\xE2\x80\x99"},           // right single quote
      {"\x99", "\xE2\x84\xA2"},           // trade mark
      {"\x9F", "\xC5\xB8"},               // Y diaeresis
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: the C1 controls
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  // On failure the expected UTF-8 is printed, since the eight-bit input alone would not display
  // readably.
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
}

TEST(TextEncoding, Utf8WithoutAnEightBitFormIsDropped) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp1252;
  };
  // Characters with no byte form and every kind of malformed sequence are dropped, while the
  // characters around them are kept. Literals are split before a following letter such as b,
  // because a hex escape would otherwise absorb it.
  const Case cases[] = {
      {"latin", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
      {"no 8-bit form", "a\xE6\x97\xA5\xE6\x9C\xAC" "b", "ab"},
      {"emoji", "x\xF0\x9F\x98\x80y", "xy"},
      {"C1 control that the euro took", "a\xC2\x80" "b", "ab"},
      {"undefined byte's control", "\xC2\x8D", "\x8D"},
      {"stray continuation byte", "a\x80" "b", "ab"},
      {"cut-short sequence", "a\xE2\x82" "b", "ab"},
      {"cut short at the end", "ab\xC3", "ab"},
      {"overlong slash", "a\xC0\xAF" "b", "ab"},
      {"overlong three-byte", "a\xE0\x80\xAF" "b", "ab"},
      {"surrogate", "a\xED\xA0\x80" "b", "ab"},
      {"past U+10FFFF", "a\xF4\x90\x80\x80" "b", "ab"},
      {"impossible bytes", "a\xFE\xFF\xF8" "b", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
}

TEST(TextEncoding, CaseOfLettersOnly) {
  struct Case {
    char lower, upper;
  };
  // Each pair is checked in both directions: upper of the lower letter, and lower of the upper
  // one.
  const Case pairs[] = {{'a', 'A'}, {'z', 'Z'}, {'\xE9', '\xC9'}, {'\xE0', '\xC0'}, {'\xFE', '\xDE'},
                        {'\x9A', '\x8A'}, {'\x9C', '\x8C'}, {'\x9E', '\x8E'}, {'\xFF', '\x9F'}};
  for (const Case& c : pairs) {
    EXPECT_EQ(Cp1252Upper(c.lower), c.upper) << int(static_cast<uint8_t>(c.lower));
    EXPECT_EQ(Cp1252Lower(c.upper), c.lower) << int(static_cast<uint8_t>(c.upper));
  }
  // Not letters, or letters without the other case.
  for (char c : std::string("1@[`{\xF7\xD7\xDF\xB5\x80 ")) {
    // Digits, punctuation and letters that have only one case must map to themselves under both
    // functions.
    EXPECT_EQ(Cp1252Upper(c), c) << int(static_cast<uint8_t>(c));
    EXPECT_EQ(Cp1252Lower(c), c) << int(static_cast<uint8_t>(c));
  }
  // The comparison folds case byte by byte over the whole string, so strings of different lengths
  // never match.
  EXPECT_TRUE(Cp1252EqualsIgnoreCase("Level1.QGM", "level1.qgm"));
  EXPECT_TRUE(Cp1252EqualsIgnoreCase("Caf\xC9", "caf\xE9"));
  EXPECT_FALSE(Cp1252EqualsIgnoreCase("abc", "abd"));
  EXPECT_FALSE(Cp1252EqualsIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(Cp1252EqualsIgnoreCase("[", "{"));  // not a case pair, though 32 apart
}

}  // namespace
}  // namespace platform
