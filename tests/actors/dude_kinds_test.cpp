/*
 * Checks the kind lookup helpers. KindFromName accepts a name in any case, or a decimal number
 * from 0 to 30 with spaces around it. The shell helpers map each tessle or shell form to the
 * resting, sliding and flipped form of its own colour. IsKind and KindOf give nothing for numbers
 * outside the table.
 */
#include "actors/dude_kinds.h"

#include <gtest/gtest.h>

namespace actors {
namespace {

// Spaces are trimmed around a number but not around a name, so "pulvik " fails. 31, -1 and a
// number too large for any integer type all give kNoKind, as does the empty string.
TEST(KindFromName, NamesInAnyCaseAndNumbersInRange) {
  struct Case {
    const char* text;
    int16_t kind;
  } const cases[] = {
      {"pulvik", kPulvik},         {"PULVIK", kPulvik},          {"PulViK", kPulvik},
      {"greentessle", kGreenTessle}, {"redtessle", kRedTessle},  {"redshroom", kRedShroom},
      {"greenshroom", kGreenShroom}, {"pbutton", kPButton},      {"dramok", kDramok},
      {"7", kGreenTessle},         {" 21 ", kChainHead},         {"0", kBigPlayer},
      {"30", 30},                  {"31", kNoKind},              {"-1", kNoKind},
      {"99999999999", kNoKind},    {"goomba", kNoKind},          {"", kNoKind},
      {"pulvik ", kNoKind},        {"coin", kNoKind},            {"start", kNoKind},
  };
  for (const Case& c : cases) EXPECT_EQ(KindFromName(c.text), c.kind) << '"' << c.text << '"';
}

// A kind outside a shell family, such as a pulvik, gets kNoKind from all three helpers.
TEST(DudeKinds, ShellFamiliesKeepTheirColour) {
  struct Case {
    int16_t kind, rest, slide, flip;
  } const cases[] = {
      {kGreenTessle, kGreenShell, kGreenSlider, kGreenFlipped},
      {kRedTessle, kRedShell, kRedSlider, kRedFlipped},
      {kGreenSlider, kGreenShell, kGreenSlider, kGreenFlipped},
      {kRedFlipped, kRedShell, kRedSlider, kRedFlipped},
      {kPulvik, kNoKind, kNoKind, kNoKind},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RestingShellOf(c.kind), c.rest) << c.kind;
    EXPECT_EQ(SlidingShellOf(c.kind), c.slide) << c.kind;
    EXPECT_EQ(FlippedShellOf(c.kind), c.flip) << c.kind;
  }
}

TEST(DudeKinds, KindsOutsideTheTableHaveNoBehaviour) {
  // These are both ends of int16_t and the values just beyond 0 and 30. Each one must give zero
  // flags and no stomped or struck kind.
  for (int16_t k : {int16_t{-1}, int16_t{31}, int16_t{32767}, int16_t{-32768}}) {
    EXPECT_FALSE(IsKind(k));
    EXPECT_EQ(KindOf(k).flags, 0u) << k;
    EXPECT_EQ(KindOf(k).stomped_to, kNoKind) << k;
    EXPECT_EQ(KindOf(k).struck_to, kNoKind) << k;
  }
}

}  // namespace
}  // namespace actors
