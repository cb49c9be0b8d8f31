/*
 * Tests the headless platform that scripted runs use. A host built from Options hands out a
 * Platform whose display, events, files, clock, random, sound and music pieces the game calls,
 * while the test drives time, input and display loss through the host itself. Make builds such a
 * host with a fixed seed and a /tmp root, and CountNot measures how many pixels a draw changed.
 * The last tests check SystemClock, ManualClock and Random on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/bmp.h"
#include "platform/headless/clocked_music.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Seeds explicitly, so two calls with the same arguments give hosts whose random sequences match
// draw for draw. If creation fails, the failure is recorded with the creation error.
std::unique_ptr<HeadlessHost> Make(int32_t w = 320, int32_t h = 200, uint64_t seed = 42) {
  Options o;
  o.width = w;
  o.height = h;
  o.seed_given = true;
  o.seed = seed;
  o.root = "/tmp";
  std::string error;
  auto host = CreateHeadlessPlatform(o, &error);
  EXPECT_TRUE(host) << error;
  return host;
}

// Counts the pixels that differ from colour. After a Clear to that colour this is the number of
// pixels a draw touched; for example, 3 changed pixels on a 20x10 surface gives 3.
int CountNot(const Surface& s, uint16_t colour) {
  int n = 0;
  for (uint16_t p : s.Pixels()) n += p != colour;
  return n;
}

TEST(Headless, PlatformPiecesAndDisplayLost) {
  auto host = Make(320, 200);
  Platform& p = host->Get();
  ASSERT_TRUE(p.display && p.events && p.files && p.clock && p.random && p.sound && p.music);
  EXPECT_TRUE(p.headless);
  EXPECT_EQ(p.display->ScreenWidth(), 320);
  EXPECT_EQ(p.display->ScreenHeight(), 200);
  // The root "/tmp" comes back as "\tmp", so AppPath turns forward slashes into backslashes.
  EXPECT_EQ(p.files->AppPath(), "\\tmp");
  // Silent stand-ins: a script needs no sound device. The music moves with
  // the clock, as the real one moves with its samples.
  EXPECT_NE(dynamic_cast<NullSound*>(p.sound), nullptr);
  EXPECT_NE(dynamic_cast<ClockedMusic*>(p.music), nullptr);

  // Ticks start away from zero and move only with the runner.
  const int64_t start = p.clock->NowMs();
  EXPECT_GT(start, 0);
  // Flip leaves the clock alone; only Advance on the host's clock moves it, which puts frame
  // timing entirely in the test's hands.
  p.display->Flip();
  EXPECT_EQ(p.clock->NowMs(), start);
  host->clock().Advance(16);
  EXPECT_EQ(p.clock->NowMs(), start + 16);

  EXPECT_TRUE(p.display->TestCooperativeLevel());
  // The lost flag is set from the host, and TestCooperativeLevel reads it on each call, recovering
  // as soon as the flag is cleared.
  host->SetDisplayLost(true);
  EXPECT_FALSE(p.display->TestCooperativeLevel());
  host->SetDisplayLost(false);
  EXPECT_TRUE(p.display->TestCooperativeLevel());

  Event e;
  e.type = EventType::kKeyDown;
  e.code = 27;
  // An event pushed on the host comes out of the platform's Pump, and pumping drains the host's
  // queue.
  host->events().Push(e);
  std::vector<Event> got;
  p.events->Pump(got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].code, 27);
  EXPECT_TRUE(host->events().Empty());
}

TEST(Headless, FilesDefaultToTheExecutableFolder) {
  // QVK_BUILD_DIR is defined by the build. With default Options, the files root there and the
  // screen is 1024x768.
  EXPECT_EQ(ExecutableFolder(), QVK_BUILD_DIR);  // where the test binary is
  Options o;
  std::string error;
  auto host = CreateHeadlessPlatform(o, &error);
  ASSERT_TRUE(host) << error;
  std::string game = QVK_BUILD_DIR;
  // The expected AppPath is that folder with each '/' turned into '\'.
  std::replace(game.begin(), game.end(), '/', '\\');
  EXPECT_EQ(host->Get().files->AppPath(), game);
  EXPECT_EQ(host->Get().display->ScreenWidth(), 1024);
  EXPECT_EQ(host->Get().display->ScreenHeight(), 768);
}

TEST(Headless, RefusesAbsurdScreenSizes) {
  // A zero width, a negative height and an over-large width must each be refused with a non-empty
  // error.
  for (auto [w, h] : {std::pair{0, 200}, std::pair{320, -1}, std::pair{100000, 10}}) {
    Options o;
    o.width = w;
    o.height = h;
    std::string error;
    EXPECT_FALSE(CreateHeadlessPlatform(o, &error)) << w << "x" << h;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Headless, SeedMakesTheSequence) {
  // Two hosts on seed 99 must agree over 50 draws, while seed 100 must differ in at least one
  // draw.
  auto a = Make(8, 8, 99), b = Make(8, 8, 99), c = Make(8, 8, 100);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const double x = a->Get().random->Rnd();
    EXPECT_EQ(x, b->Get().random->Rnd());
    differs |= x != c->Get().random->Rnd();
  }
  EXPECT_TRUE(differs);
}

TEST(Headless, WithoutASeedEveryRunPlaysTheSame) {
  // A run that names no seed gets the same one every time (never the time
  // of day), so a script ends the same way; a seed given still chooses.
  Options o;
  o.width = 8;
  o.height = 8;
  o.root = "/tmp";
  std::string error;
  auto a = CreateHeadlessPlatform(o, &error);
  ASSERT_TRUE(a) << error;
  auto b = CreateHeadlessPlatform(o, &error);
  ASSERT_TRUE(b) << error;
  auto c = Make(8, 8, 12345);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const double x = a->Get().random->Rnd();
    EXPECT_EQ(x, b->Get().random->Rnd());
    differs |= x != c->Get().random->Rnd();
  }
  EXPECT_TRUE(differs);
}

TEST(Headless, TextChangesPixelsInItsColour) {
  auto host = Make(200, 60);
  Display& d = *host->Get().display;
  // The line height must be 14 to 16 pixels, and the box check below uses it as the bottom bound.
  const int32_t h = d.TextHeight();
  EXPECT_GE(h, 14);
  EXPECT_LE(h, 16);
  Surface& back = d.Back();
  back.Clear(0);
  d.DrawText(back, 5, 5, "Hello, caf\xE9!", 0x00FFFF);  // yellow: r=255 g=255 b=0
  const int drawn = CountNot(back, 0);
  EXPECT_GT(drawn, 40);
  int solid = 0;
  // Some pixels must match the full colour exactly, not only shades of it; 10 or fewer fails.
  for (uint16_t px : back.Pixels()) solid += px == Rgb565(255, 255, 0);
  EXPECT_GT(solid, 10) << "no pixel in the full colour";
  // Everything drawn lies within the line's box.
  for (int32_t y = 0; y < back.Height(); ++y) {
    for (int32_t x = 0; x < back.Width(); ++x) {
      if (back.Pixel(x, y) != 0) {
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 5 + h);
        EXPECT_GE(x, 5);
      }
    }
  }
  // A transparent background: what was there stays around the letters.
  back.Clear(0x1111);
  d.DrawText(back, 5, 5, "I", 0xFFFFFF);
  EXPECT_EQ(back.Pixel(0, 0), 0x1111);
  EXPECT_GT(CountNot(back, 0x1111), 5);
  // One letter changes more than 5 and fewer than 200 pixels, so the background is not filled
  // behind it.
  EXPECT_LT(CountNot(back, 0x1111), 200);
}

TEST(Headless, TextStaysInsideTheSurface) {
  auto host = Make(64, 32);
  Display& d = *host->Get().display;
  // Small surfaces at every edge; the sanitizer catches any stray write.
  const std::pair<int, int> spots[] = {{-20, 2}, {50, 2}, {2, -8}, {2, 25}, {-1000, -1000}, {60, 30}};
  for (auto [x, y] : spots) {
    Surface s(20, 10);
    d.DrawText(s, x, y, "WWWWWWWWWWWW", 0xFFFFFF);
    // The twelve W's started at (-20,2) must show their tail, while the starts at (-1000,-1000)
    // and (60,30) lie beyond the surface and must change nothing.
    const bool visible = x < 20 && y < 10 && x > -200 && y > -16;
    EXPECT_EQ(CountNot(s, 0) > 0, visible) << x << "," << y;
  }
  Surface none;
  // A default Surface has no pixels, so drawing on it must do nothing; an empty string must
  // likewise leave a real surface untouched.
  d.DrawText(none, 0, 0, "x", 0xFFFFFF);
  Surface s(20, 10);
  d.DrawText(s, 0, 0, "", 0xFFFFFF);
  EXPECT_EQ(CountNot(s, 0), 0);
}

TEST(Headless, LoadBitmapDecodesAndStretches) {
  auto host = Make();
  Display& d = *host->Get().display;
  // A red-then-blue 2x1 picture must survive a 24-bit BMP round trip unchanged when loaded at 0x0,
  // which keeps its own size, and with no colour key.
  Surface pic(2, 1);
  pic.SetPixel(0, 0, Rgb565(255, 0, 0));
  pic.SetPixel(1, 0, Rgb565(0, 0, 255));
  std::string bmp;
  ASSERT_TRUE(EncodeBmp24(pic, bmp));
  std::string error;
  auto same = d.LoadBitmap(bmp, 0, 0, &error);
  ASSERT_TRUE(same) << error;
  EXPECT_EQ(same->Pixels(), pic.Pixels());
  EXPECT_FALSE(same->ColorKey());
  // Stretched to 4x3, column 1 still comes from the red left pixel and column 2 from the blue
  // right one, so each source pixel covers two columns.
  auto big = d.LoadBitmap(bmp, 4, 3, &error);
  ASSERT_TRUE(big) << error;
  EXPECT_EQ(big->Width(), 4);
  EXPECT_EQ(big->Height(), 3);
  EXPECT_EQ(big->Pixel(1, 2), Rgb565(255, 0, 0));
  EXPECT_EQ(big->Pixel(2, 0), Rgb565(0, 0, 255));
  error.clear();
  EXPECT_FALSE(d.LoadBitmap("not a bitmap", 0, 0, &error));
  EXPECT_FALSE(error.empty());
}

// SystemClock follows real time: a 20 ms sleep moves NowMs by at least 20, and zero or negative
// sleeps return without time going backwards.
TEST(Clocks, SystemClockRunsForward) {
  SystemClock clock;
  const int64_t a = clock.NowMs();
  EXPECT_GT(a, 0);
  clock.Sleep(20);
  const int64_t b = clock.NowMs();
  EXPECT_GE(b - a, 20);
  clock.Sleep(0);
  clock.Sleep(-5);
  EXPECT_GE(clock.NowMs(), b);
}

TEST(Clocks, ManualClockTicksAreTheLowBits) {
  // Ticks keeps the low 32 bits as a signed value, so 0x1'0000'0005 gives 5 and 0xFFFFFFFF gives
  // -1. A negative Sleep leaves the manual clock where it was.
  ManualClock clock(0x1'0000'0005LL);
  EXPECT_EQ(clock.Ticks(), 5);
  clock.Set(0xFFFFFFFFLL);
  EXPECT_EQ(clock.Ticks(), -1);
  clock.Sleep(-3);
  EXPECT_EQ(clock.NowMs(), 0xFFFFFFFFLL);
}

TEST(RandomNumbers, UniformInTheUnitInterval) {
  // Every one of 100000 draws must lie in [0,1). Together they must average 0.5 within 0.01, put
  // about a tenth below 0.1, and come within 0.001 of both ends.
  Random r(2024);
  double sum = 0, lo = 1, hi = 0;
  int low_tenth = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const double x = r.Rnd();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    sum += x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    low_tenth += x < 0.1;
  }
  EXPECT_NEAR(sum / n, 0.5, 0.01);
  EXPECT_NEAR(low_tenth / double(n), 0.1, 0.01);
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
  // Seed 0 is a seed like any other.
  Random zero(0);
  std::set<double> seen;
  for (int i = 0; i < 100; ++i) seen.insert(zero.Rnd());
  EXPECT_EQ(seen.size(), 100u);
  // Reseeding restarts the sequence.
  Random a(5);
  const double first = a.Rnd();
  a.Rnd();
  a.Seed(5);
  EXPECT_EQ(a.Rnd(), first);
}

}  // namespace
}  // namespace platform
