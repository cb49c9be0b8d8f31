// The shared text and number helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"
#include "base/format.h"
#include "base/numeric.h"
#include "base/text.h"

namespace {

// Fail copies the message into the string it is given, replacing the old text, and returns false.
// A null pointer is accepted and the call still returns false.
TEST(Fail, StoresTheMessageWhenAskedAndReturnsFalse) {
  std::string error = "old";
  EXPECT_FALSE(base::Fail(&error, "the file is empty"));
  EXPECT_EQ(error, "the file is empty");
  EXPECT_FALSE(base::Fail(nullptr, "nobody listens"));
}

// ParseInt takes only an optional minus sign and decimal digits, with spaces allowed around them.
// It refuses a plus sign, tabs, hex, exponents and an embedded NUL. A value outside int64_t is
// refused rather than wrapped, so "9223372036854775808" fails while INT64_MAX parses.
TEST(ParseInt, WholeNumbersOnly) {
  struct Case {
    std::string_view text;
    std::optional<int64_t> value;  // none: not a number
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"  12 ", 12},  // spaces around are allowed
      {"007", 7},
      {"-0", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},  // one past the top
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+5", std::nullopt},  // no plus sign
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"\t5", std::nullopt},  // tabs are not spaces here
      {"5\r", std::nullopt},
      {std::string_view("5\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    // out starts at 123, a value no case produces, so a failing case can show that out was not
    // written.
    int64_t out = 123;
    const bool ok = base::ParseInt(c.text, out);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    // For a refused case value_or gives back the seed 123, so this one check covers both a correct
    // result and an untouched out.
    EXPECT_EQ(out, c.value.value_or(123)) << '"' << c.text << "\" (a failure leaves out alone)";
  }
}

// The int32_t overload checks the range of its own type. "4294967296" fits in 64 bits but is
// refused here instead of being narrowed.
TEST(ParseInt, ThirtyTwoBitsRefuseWhatDoesNotFit) {
  struct Case {
    std::string_view text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967296", std::nullopt},  // would wrap to 0
      {" -3 ", -3},
      {"x", std::nullopt},
  };
  for (const Case& c : cases) {
    // The seed 55 works the same way as 123 above: a refused text must leave it unchanged.
    int32_t out = 55;
    EXPECT_EQ(base::ParseInt(c.text, out), c.value.has_value()) << c.text;
    EXPECT_EQ(out, c.value.value_or(55)) << c.text;
  }
}

// Each case gives the text, the set of characters to strip, and the expected results of TrimLeft,
// TrimRight and Trim. Characters are removed only from the ends, and only if they are in the set.
TEST(Trim, StripsOnlyTheGivenCharacters) {
  struct Case {
    std::string_view text, chars, left, right, both;
  };
  const Case cases[] = {
      {"", " \t", "", "", ""},
      {" \t ", " \t", "", "", ""},
      {"a", " \t", "a", "a", "a"},
      {" \ta b\t ", " \t", "a b\t ", " \ta b", "a b"},
      {"x\r", " \t", "x\r", "x\r", "x\r"},  // "\r" is not a blank by default
      {" x \r", " \t\r", "x \r", " x", "x"},
      {"\t x \t", " ", "\t x \t", "\t x \t", "\t x \t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::TrimLeft(c.text, c.chars), c.left) << '"' << c.text << '"';
    EXPECT_EQ(base::TrimRight(c.text, c.chars), c.right) << '"' << c.text << '"';
    EXPECT_EQ(base::Trim(c.text, c.chars), c.both) << '"' << c.text << '"';
  }
  // Without a set: spaces and tabs.
  EXPECT_EQ(base::Trim("\t a \t"), "a");
  // With no set given, spaces and tabs are stripped from the one side asked for, and the other
  // side keeps its blanks.
  EXPECT_EQ(base::TrimLeft("\t a \t"), "a \t");
  EXPECT_EQ(base::TrimRight("\t a \t"), "\t a");
  // TrimSpaces keeps tabs.
  EXPECT_EQ(base::TrimSpaces("  \tvalue\t  "), "\tvalue\t");
  // A string made only of spaces trims to empty.
  EXPECT_EQ(base::TrimSpaces("    "), "");
}

// Words splits at runs of separators, so leading, trailing or repeated blanks never yield empty
// words. A second argument replaces the default set of space and tab.
TEST(Words, SplitAtRunsOfBlanks) {
  using W = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    W words;
  };
  const Case cases[] = {
      {"", W{}},
      {" \t \t", W{}},
      {"one", W{"one"}},
      {"  key   left\t\tdown ", W{"key", "left", "down"}},
      {"a\tb", W{"a", "b"}},
      {"x\ry", W{"x\ry"}},  // only spaces and tabs split by default
  };
  for (const Case& c : cases) EXPECT_EQ(base::Words(c.text), c.words) << '"' << c.text << '"';
  EXPECT_EQ(base::Words(" a\r\nb\v\fc ", " \t\r\n\v\f"), (W{"a", "b", "c"}));
  // Even with a non-blank separator, two commas in a row count as one run, so "1,,2" gives two
  // words and no empty one.
  EXPECT_EQ(base::Words("1,,2", ","), (W{"1", "2"}));
}

// NextWord skips leading blanks, returns the word up to the next blank, and moves rest past that
// word and the blanks after it. From "  size \t 10 20  " it returns "size" and leaves "10 20  ".
TEST(NextWord, TakesOneWordAndLeavesTheRestUnblanked) {
  std::string_view rest = "  size \t 10 20  ";
  EXPECT_EQ(base::NextWord(rest), "size");
  EXPECT_EQ(rest, "10 20  ");
  EXPECT_EQ(base::NextWord(rest), "10");
  EXPECT_EQ(base::NextWord(rest), "20");
  EXPECT_EQ(rest, "");
  // Once rest is empty, further calls return an empty word and leave rest empty.
  EXPECT_EQ(base::NextWord(rest), "");
  EXPECT_EQ(rest, "");

  // After three words are taken, rest keeps the spacing inside and after the remaining text, so
  // that text can be used as one argument.
  rest = "info 3 4 a  text  with  spaces ";
  base::NextWord(rest);
  base::NextWord(rest);
  base::NextWord(rest);
  EXPECT_EQ(rest, "a  text  with  spaces ");  // inner and trailing blanks stay

  // When rest holds only blanks, the call returns an empty word and also empties rest.
  rest = " \t ";
  EXPECT_EQ(base::NextWord(rest), "");
  EXPECT_EQ(rest, "");
}

// Lower and EqualsIgnoreCase fold only A to Z, so bytes 0x80 and above never match a different
// byte.
TEST(Case, OnlyAsciiLettersHaveACase) {
  EXPECT_EQ(base::Lower("GimboLeft XYZ az 09 [_]"), "gimboleft xyz az 09 [_]");
  EXPECT_EQ(base::Lower(""), "");
  // High bytes (Windows-1252 letters among them) are left alone.
  EXPECT_EQ(base::Lower("CAF\xC9 \x8A"), "caf\xC9 \x8A");

  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},
      {"MConsole", "mconsole", true},
      {"TRUE", "true", true},
      {"x_max", "X_MAX", true},
      {"abc", "abd", false},
      {"abc", "abcd", false},
      {"abc", "ab", false},
      {"[", "{", false},  // 32 apart, but no case pair
      {"@", "`", false},
      {"\xC9", "\xE9", false},  // É and é: not ASCII
      {"\xC9", "\xC9", true},
  };
  // Each pair is tried in both orders to show the comparison gives the same answer either way.
  for (const Case& c : cases) {
    EXPECT_EQ(base::EqualsIgnoreCase(c.a, c.b), c.equal) << '"' << c.a << "\" \"" << c.b << '"';
    EXPECT_EQ(base::EqualsIgnoreCase(c.b, c.a), c.equal) << '"' << c.b << "\" \"" << c.a << '"';
  }
}

// FormatDouble prints at most 15 significant digits, as 1.0/3 shows. Very large or small values
// use exponent form with a sign and two exponent digits, and negative zero prints as "0".
// ParseDouble needs a full stop for decimals, allows a sign and an exponent, and refuses words,
// commas, hex and overflow such as 1e400.
TEST(Numbers, FormatAndParseDoubleWithTheFullStop) {
  struct Out {
    double v;
    const char* text;
  };
  for (const Out& c : {Out{1, "1"}, Out{0.2, "0.2"}, Out{-2.5, "-2.5"}, Out{1e20, "1E+20"}, Out{0.00001, "1E-05"},
                       Out{-0.0, "0"}, Out{1.0 / 3, "0.333333333333333"}})
    EXPECT_EQ(base::FormatDouble(c.v), c.text) << c.v;

  struct In {
    std::string_view text;
    std::optional<double> value;
  };
  const In cases[] = {
      {"1", 1.0},   {" -2.5 ", -2.5}, {"+3", 3.0},  {".5", 0.5},     {"1E+20", 1e20},
      {"", {}},     {"-", {}},        {"+-1", {}},  {"1,5", {}},     {"nan", {}},  // no comma, no words
      {"inf", {}},  {"1e400", {}},    {"0x10", {}}, {"1.2.3", {}},   {"e5", {}},
  };
  for (const In& c : cases) {
    double out = 0;
    EXPECT_EQ(base::ParseDouble(c.text, out), c.value.has_value()) << '"' << c.text << '"';
    // Only accepted texts have a value to compare. A refused text checks just the return value.
    if (c.value) {
      EXPECT_EQ(out, *c.value) << '"' << c.text << '"';
    }
  }
}

// Nearest rounds halves to even: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. Values beyond the type
// clamp to its limits, and NaN gives 0. Floor32 rounds down, so -0.5 gives -1. 3e9 fits in
// int64_t, but both 32-bit forms clamp it to INT32_MAX.
TEST(Numbers, NearestRoundsHalvesToEvenAndSaturates) {
  struct Case {
    double v;
    int64_t nearest;
    int32_t nearest32, floor32;
  };
  const Case cases[] = {
      {0.5, 0, 0, 0},
      {1.5, 2, 2, 1},
      {2.5, 2, 2, 2},
      {-0.5, 0, 0, -1},
      {-1.5, -2, -2, -2},
      {1e30, INT64_MAX, INT32_MAX, INT32_MAX},
      {-1e30, INT64_MIN, INT32_MIN, INT32_MIN},
      {3e9, 3000000000, INT32_MAX, INT32_MAX},
      {std::nan(""), 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::Nearest(c.v), c.nearest) << c.v;
    EXPECT_EQ(base::Nearest32(c.v), c.nearest32) << c.v;
    EXPECT_EQ(base::Floor32(c.v), c.floor32) << c.v;
  }
  // IntDiv truncates towards zero, so -7 / 2 is -3, and it returns 0 when the divisor is 0.
  EXPECT_EQ(base::IntDiv(7, 2), 3);
  EXPECT_EQ(base::IntDiv(-7, 2), -3);  // towards zero
  EXPECT_EQ(base::IntDiv(7, 0), 0);
}

// JoinPath adds a backslash only when the base does not already end in one. An empty base gives
// the name alone.
TEST(Paths, JoinPathPutsOneSeparatorBetween) {
  EXPECT_EQ(base::JoinPath("\\games\\qvk", "default"), "\\games\\qvk\\default");
  EXPECT_EQ(base::JoinPath("\\games\\qvk\\", "default"), "\\games\\qvk\\default");
  EXPECT_EQ(base::JoinPath("\\", "default"), "\\default");
  EXPECT_EQ(base::JoinPath("", "a.qgm"), "a.qgm");
}

// The one rule for a file name from outside: the name box, the console and
// the door targets all refuse the same names.
TEST(Paths, PlainFileNames) {
  // PlainFileName refuses empty names, "." and "..", both slashes, a colon, control bytes, DEL and
  // several punctuation marks. It accepts '?' and bytes 0x80 and above.
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"level1.qgm", true}, {"my level 2", true}, {"...qgm", true}, {"\xe9t\xe9", true},  // Windows-1252
      {"", false},          {".", false},         {"..", false},    {"a\\b", false},
      {"a/b", false},       {"c:level", false},   {"a*", false},    {"a?b", true},
      {"\"a\"", false},      {"<a>", false},       {"a@b", false},   {"a|b", false},
      {"a\tb", false},      {"a\x7f", false},     {"a\x01", false}, {"\x80", true},
  };
  // The name is printed on failure so the failing row can be found.
  for (const auto& c : cases) EXPECT_EQ(base::PlainFileName(c.name), c.plain) << c.name;
}
}  // namespace
