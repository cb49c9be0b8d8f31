// The sound synthesiser of the content builder: the WAV writer, the recipe
// reader (and the line it names on a mistake), envelopes and the rendered
// samples (length, peak, silent ends, seamless loops, echo, start times).
//
// The synthesiser is compiled into this test from its source file, so the
// test needs nothing but the standard library and GoogleTest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "content/content.h"
#include "content/sound_synth.h"

namespace {

using content::Error;
using namespace content::sound;

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(SoundWav, HeaderAndSamplesFollowTheRiffWaveLayout) {
  const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 0x1234};
  const std::string b = EncodeWav(samples, 11025);
  ASSERT_EQ(b.size(), 44u + 2 * samples.size());
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(b.substr(8, 4), "WAVE");
  EXPECT_EQ(b.substr(12, 4), "fmt ");
  EXPECT_EQ(U32(b, 16), 16u);     // format chunk size
  EXPECT_EQ(U16(b, 20), 1);       // PCM
  EXPECT_EQ(U16(b, 22), 1);       // mono
  EXPECT_EQ(U32(b, 24), 11025u);  // sample rate
  EXPECT_EQ(U32(b, 28), 22050u);  // bytes a second
  EXPECT_EQ(U16(b, 32), 2);       // block align
  EXPECT_EQ(U16(b, 34), 16);      // bits
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(U32(b, 40), 2 * samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(static_cast<int16_t>(U16(b, 44 + 2 * i)), samples[i]) << "sample " << i;
  EXPECT_EQ(static_cast<uint8_t>(b[44 + 10]), 0x34);  // little-endian: low byte first
}

TEST(SoundWav, EmptySoundHasAZeroDataChunk) {
  const std::string b = EncodeWav({}, 8000);
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(U32(b, 4), 36u);
  EXPECT_EQ(U32(b, 24), 8000u);
  EXPECT_EQ(U32(b, 40), 0u);
}

TEST(SoundRecipe, NoteNames) {
  struct Case {
    const char* name;
    double hz;  // 0: not a note
  } cases[] = {{"a4", 440.0},      {"a3", 220.0},      {"c4", 261.6256}, {"c#4", 277.1826}, {"db4", 277.1826},
               {"b3", 246.9417},   {"bb3", 233.0819},  {"e7", 2637.020}, {"c0", 16.35160},  {"h4", 0},
               {"c", 0},           {"c10", 0},         {"cx4", 0},       {"", 0},           {"4", 0},
               {"C4", 0}};
  for (const Case& c : cases) {
    double hz = 0;
    const bool ok = NoteFrequency(c.name, hz);
    EXPECT_EQ(ok, c.hz > 0) << c.name;
    if (ok) {
      EXPECT_NEAR(hz, c.hz, 0.001) << c.name;
    }
  }
}

TEST(SoundRecipe, EnvelopesRampStepAndHold) {
  const Recipe r = ParseRecipe(
      "length 1\n"
      "layer sine\n"
      "  pitch 0.2:100 0.6:400 0.8=800\n"
      "  amp 0:0 0.5:1 1:0.5\n"
      "  duty 0.3\n",
      "t.txt");
  const Layer& l = r.layers.at(0);
  struct Case {
    const Env* env;
    double t, v;
  } cases[] = {
      {&l.pitch, 0.0, 100},  // before the first point: its value
      {&l.pitch, 0.4, 200},  // frequencies glide geometrically: halfway from 100 to 400
      {&l.pitch, 0.6, 400},  {&l.pitch, 0.79, 400},  // a step holds the value before it...
      {&l.pitch, 0.8, 800},  {&l.pitch, 5.0, 800},   // ...then jumps, and the last value holds
      {&l.amp, 0.25, 0.5},   {&l.amp, 0.75, 0.75},   // amplitudes ramp linearly
      {&l.duty, 0.9, 0.3},                           // a single value is constant
  };
  for (const Case& c : cases) EXPECT_NEAR(c.env->At(c.t), c.v, 1e-9) << "t=" << c.t;
}

TEST(SoundRecipe, ReadsEveryPart) {
  const Recipe r = ParseRecipe(
      "# a comment line\n"
      "length 0.5   # seconds\n"
      "peak -6\n"
      "fade 0.01 0.02\n"
      "echo 0.1 0.3 0.4\n"
      "seed 7\n"
      "\n"
      "layer square\n"
      "  at 0 0.1 0.25\n"
      "  length 0.05\n"
      "  gain 0.5\n"
      "  pitch 0:c#5 0.02=e5   # sharps are not comments\n"
      "  vibrato 6 0.5\n"
      "  tremolo 10 0.25\n"
      "  highpass 200\n"
      "  drive 2\n"
      "  lowpass 0:4000 0.05:800 q 3\n"
      "  adsr 0.01 0.02 0.5 0.01\n"
      "layer sine\n"
      "  pitch 440\n"
      "  fm 1.5 0:3 0.1:0\n"
      "  ring 30\n",
      "t.txt");
  EXPECT_DOUBLE_EQ(r.length, 0.5);
  EXPECT_DOUBLE_EQ(r.peak_db, -6);
  EXPECT_DOUBLE_EQ(r.fade_in, 0.01);
  EXPECT_DOUBLE_EQ(r.fade_out, 0.02);
  EXPECT_DOUBLE_EQ(r.echo_delay, 0.1);
  EXPECT_DOUBLE_EQ(r.echo_feedback, 0.3);
  EXPECT_DOUBLE_EQ(r.echo_mix, 0.4);
  EXPECT_EQ(r.seed, 7u);
  ASSERT_EQ(r.layers.size(), 2u);
  const Layer& sq = r.layers[0];
  EXPECT_EQ(sq.wave, Wave::kSquare);
  EXPECT_EQ(sq.line, 8);
  EXPECT_EQ(sq.starts, (std::vector<double>{0, 0.1, 0.25}));
  EXPECT_NEAR(sq.pitch.At(0), 554.365, 0.001);
  EXPECT_NEAR(sq.pitch.At(0.03), 659.255, 0.001);
  ASSERT_EQ(sq.chain.size(), 3u);  // in the order written
  EXPECT_EQ(sq.chain[0].kind, StepKind::kHighpass);
  EXPECT_EQ(sq.chain[1].kind, StepKind::kDrive);
  EXPECT_EQ(sq.chain[2].kind, StepKind::kLowpass);
  EXPECT_DOUBLE_EQ(sq.chain[2].q, 3);
  EXPECT_DOUBLE_EQ(sq.chain[2].cutoff.At(0.05), 800);
  EXPECT_TRUE(sq.has_adsr);
  EXPECT_DOUBLE_EQ(sq.sustain, 0.5);
  const Layer& si = r.layers[1];
  EXPECT_DOUBLE_EQ(si.fm_ratio, 1.5);
  EXPECT_DOUBLE_EQ(si.fm_index.At(0.05), 1.5);
  EXPECT_DOUBLE_EQ(si.ring, 30);
}

TEST(SoundRecipe, MistakesNameTheirLine) {
  struct Case {
    const char* text;
    const char* where;  // "t.txt line N"
    const char* why;    // part of the message
  } cases[] = {
      {"length 1\nlayer sine\n  pitch 440\n  volume 3\n", "line 4", "unknown word 'volume'"},
      {"length 1\nloudness 3\n", "line 2", "unknown word 'loudness'"},
      {"length 20\n", "line 1", "out of range"},
      {"length one\n", "line 1", "not a number"},
      {"length 1 2\n", "line 1", "takes 1 value"},
      {"peak -3\nlayer noise\n", "line 1", "no 'length'"},
      {"length 1\n", "line 1", "no layer"},
      {"length 1\n\nlayer square\n  gain 1\n", "line 3", "needs a 'pitch'"},
      {"length 1\nlayer organ\n", "line 2", "unknown wave 'organ'"},
      {"length 1\nlayer noise\n  at 0.5 1.5\n", "line 2", "starts after the end"},
      {"length 1\nlayer sine\n  pitch 440\n  pitch 220\n", "line 4", "given twice"},
      {"length 1\nlength 2\n", "line 2", "given twice"},
      {"length 1\nlayer sine\n  pitch 0:440 oops\n", "line 3", "not a breakpoint"},
      {"length 1\nlayer sine\n  pitch 0.5:440 0.2:220\n", "line 3", "backwards"},
      {"length 1\nlayer sine\n  pitch h4\n", "line 3", "not a number"},
      {"length 1\nlayer sine\n  pitch c0:440\n", "line 3", "not a number"},
      {"length 1\nlayer square\n  pitch 440\n  fm 2 1\n", "line 4", "sine layers only"},
      {"length 1\nlayer square\n  pitch 440\n  duty 1.5\n", "line 4", "duty 1.5 is out of range"},
      {"length 1\nlayer noise\n  lowpass 500 q 90\n", "line 3", "filter q"},
      {"length 1\nlayer noise\n  bandpass q 2\n", "line 3", "missing cutoff"},
      {"length 1\nloop 0.8\nlayer noise\n", "line 1", "crossfade is longer"},
      {"length 1\nlayer noise\n  adsr 0.1 0.1 2 0.1\n", "line 3", "sustain"},
  };
  for (const Case& c : cases) {
    try {
      ParseRecipe(c.text, "t.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(std::string("t.txt ") + c.where + ":"), std::string::npos) << m;
      EXPECT_NE(m.find(c.why), std::string::npos) << m;
    }
  }
}

// ------------------------------------------------------------ rendering --

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(SoundRender, LengthPeakAndSilentEnds) {
  struct Case {
    const char* text;
    size_t samples;
    double peak_db;
  } cases[] = {
      {"length 0.3\nlayer square\n  pitch 440\n", 3308, -3},
      {"length 0.25\npeak -6\nlayer noise\n  lowpass 2000\n", 2756, -6},
      {"length 1\npeak -1\nlayer sine\n  pitch 0:100 1:2000\n  drive 4\n", 11025, -1},
  };
  for (const Case& c : cases) {
    const auto s = Render(ParseRecipe(c.text, "t.txt"));
    ASSERT_EQ(s.size(), c.samples) << c.text;
    EXPECT_NEAR(Peak(s), 32767 * std::pow(10.0, c.peak_db / 20), 1.0) << c.text;
    EXPECT_EQ(s.front(), 0) << c.text;
    EXPECT_EQ(s.back(), 0) << c.text;
  }
}

TEST(SoundRender, FadesRiseAndFallSmoothly) {
  const auto s = Render(ParseRecipe("length 0.5\nfade 0.05 0.1\nlayer square\n  pitch 300\n", "t.txt"));
  // A loud steady tone: the ends rise and fall over the fades.
  const double middle = Rms(s, 2000, 3000);
  EXPECT_LT(Rms(s, 0, 100), 0.1 * middle);
  EXPECT_GT(Rms(s, 551, 700), 0.9 * middle);  // after the 50 ms fade-in
  EXPECT_LT(Rms(s, s.size() - 100, s.size()), 0.1 * middle);
  // The fades add no clicks: no step between neighbouring samples near
  // the ends is larger than the steps the steady tone makes by itself.
  auto largest_step = [&](size_t from, size_t to) {
    int m = 0;
    for (size_t i = from + 1; i < to; ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
  };
  const int steady = largest_step(2000, 3000);
  EXPECT_LE(largest_step(0, 600), steady);
  EXPECT_LE(largest_step(s.size() - 1200, s.size()), steady);
}

TEST(SoundRender, SameRecipeSameSamples) {
  const char* text = "length 0.2\nlayer noise\n  pitch 900\n  bandpass 1200 q 3\nlayer noise\n  highpass 3000\n";
  EXPECT_EQ(Render(ParseRecipe(text, "t.txt")), Render(ParseRecipe(text, "t.txt")));
  const std::string reseeded = std::string("seed 2\n") + text;
  EXPECT_NE(Render(ParseRecipe(text, "t.txt")), Render(ParseRecipe(reseeded, "t.txt")));
}

TEST(SoundRender, LoopRunsOnFromItsLastSampleIntoItsFirst) {
  // A sine whose period does not divide the length: cut plainly, the loop
  // would jump at its seam; crossfaded, the seam is as smooth as the wave.
  const auto s = Render(ParseRecipe("length 0.5037\nloop 0.1\nlayer sine\n  pitch 220\n", "t.txt"));
  ASSERT_EQ(s.size(), 5553u);
  int largest_step = 0;
  for (size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
  EXPECT_GT(std::abs(s.front()), 1000);  // a loop is not faded to silence at its ends
}

TEST(SoundRender, StartTimesAndEchoPlaceTheSound) {
  // A 10 ms burst at 0.3 s: silence before it, sound within it.
  const auto at = Render(ParseRecipe("length 0.5\nlayer noise\n  at 0.3\n  length 0.01\n", "t.txt"));
  EXPECT_EQ(Rms(at, 0, 3200), 0.0);
  EXPECT_GT(Rms(at, 3308, 3418), 3000.0);

  // A burst at 0 with an echo 0.2 s later: the echo is heard there, and
  // nothing is heard there without it.
  const auto echo = Render(ParseRecipe("length 0.5\necho 0.2 0 0.5\nlayer noise\n  length 0.01\n", "t.txt"));
  const auto dry = Render(ParseRecipe("length 0.5\nlayer noise\n  length 0.01\n", "t.txt"));
  EXPECT_GT(Rms(echo, 2205, 2315), 0.3 * Rms(echo, 0, 110));
  EXPECT_LT(Rms(dry, 2205, 2315), 0.01 * Rms(dry, 0, 110));
}

TEST(SoundRender, SilentRecipeIsRefused) {
  EXPECT_THROW(Render(ParseRecipe("length 0.2\nlayer sine\n  pitch 440\n  gain 0\n", "t.txt")), Error);
}

TEST(SoundRender, NothingAboveTheStoredBand) {
  // A 2 kHz square: its third harmonic (6 kHz) lies above what 11025 Hz
  // can hold and must be filtered out, not folded back to 5025 Hz.
  const auto s = Render(ParseRecipe("length 0.5\nlayer square\n  pitch 2000\n", "t.txt"));
  auto power = [&](double hz) {
    double re = 0, im = 0;
    for (size_t i = 1000; i < 5000; ++i) {
      re += s[i] * std::cos(2 * 3.14159265358979 * hz * i / kRate);
      im += s[i] * std::sin(2 * 3.14159265358979 * hz * i / kRate);
    }
    return re * re + im * im;
  };
  EXPECT_LT(power(5025), 1e-3 * power(2000));
}

}  // namespace

// ------------------------------------------------- the game's own sounds --

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(GameSounds, EveryBuiltSoundIsACleanMonoWav) {
  // Every sound the game loads, with the lengths its events call for
  // (0 = any length).
  struct Case {
    const char* name;
    double min_s, max_s;
  } cases[] = {{"squish1", 0, 0}, {"hit1", 0, 0},       {"splat1", 0, 0},  {"sprout1", 0, 0},
               {"explode1", 0.8, 1.5}, {"juice1", 0, 0}, {"grow1", 0, 0},   {"shrink1", 0, 0},
               {"coin1", 0.3, 0.5}, {"bump1", 0, 0},     {"bop1", 0, 0},    {"crack1", 0, 0},
               {"bat1", 0, 0},      {"chainsnap1", 0, 0}, {"chains1", 0, 0}, {"chains2", 0, 0},
               {"wind1", 2, 4},     {"crunch1", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string b = ReadFile(std::string(QVK_BUILD_DIR) + "/default/" + c.name + ".wav");
    ASSERT_GT(b.size(), 44u);
    ASSERT_EQ(b.substr(0, 4), "RIFF");
    ASSERT_EQ(b.substr(8, 4), "WAVE");
    EXPECT_EQ(U16(b, 20), 1);
    EXPECT_EQ(U16(b, 22), 1);
    EXPECT_EQ(U32(b, 24), 11025u);
    EXPECT_EQ(U16(b, 34), 16);
    ASSERT_EQ(U32(b, 40), b.size() - 44);
    std::vector<int16_t> s((b.size() - 44) / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(U16(b, 44 + 2 * i));
    const double seconds = static_cast<double>(s.size()) / 11025;
    if (c.max_s > 0) {
      EXPECT_GE(seconds, c.min_s);
      EXPECT_LE(seconds, c.max_s);
    }
    const double peak_db = 20 * std::log10(Peak(s) / 32768.0);
    EXPECT_LE(peak_db, -2.9);
    EXPECT_GE(peak_db, -7.0);
    int largest_step = 0;
    for (size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    if (std::string(c.name) == "wind1") {
      EXPECT_LE(std::abs(s.front() - s.back()), largest_step);  // it loops: no seam
    } else {
      EXPECT_EQ(s.front(), 0);
      EXPECT_EQ(s.back(), 0);
    }
  }
}

}  // namespace
