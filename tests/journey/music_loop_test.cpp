// Music that goes on: a piece read for playing (its events in time order,
// its tempo map, its loop), the headless twin moving with the clock, and
// the real FluidSynth going round with nothing cut at the seam and no gap
// beyond the piece's own rests. The game's three pieces are checked at
// their seams; with QVK_SEAM_PLOTS=FOLDER the test also draws each seam's
// waveform into FOLDER as a BMP, to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "audio/audio.h"
#include "audio/loopback.h"
#include "content/content.h"
#include "content/music_score.h"
#include "game/game.h"
#include "platform/bmp.h"
#include "platform/clock.h"
#include "platform/headless/clocked_music.h"
#include "platform/host_io.h"
#include "platform/midi_sequence.h"
#include "platform/surface.h"
#include "support/test_support.h"

namespace {

using audiotest::Db;
using audiotest::Loopback;
using audiotest::Rms;
using platform::MidiSequence;

constexpr int Q = content::music::kTicksPerQuarter;
constexpr int kBar = 4 * Q;

// A piece in the note-list notation, as the content build writes it.
std::string Midi(const std::string& notes) {
  return content::music::EncodeMidi(content::music::ParseScore(notes, "test.txt"));
}

// Two bars of intro (a note each), then the loop: two bars, a rest and a
// held note. 120 quarter notes a minute: a bar is two seconds.
const char kLooped[] =
    "tempo 120\n"
    "track pad channel 1 program 51 gate 100 velocity 100 reverb 0\n"
    "phrase one | c4/1 |\n"
    "phrase quiet | r/1 |\n"
    "section intro\n  pad one*2\n"
    "section body\n  pad quiet one\n"
    "song intro loop body\n";

std::string BuiltContent(const std::string& name) {
  std::ifstream f(std::string(QVK_BUILD_DIR) + "/default/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// ---- The sequence.

TEST(MidiSequenceRead, EventsInTimeOrderWithTheLoopAndTheTempoMap) {
  MidiSequence s;
  std::string error;
  ASSERT_TRUE(s.Parse(Midi(kLooped), &error)) << error;
  EXPECT_EQ(s.TicksPerQuarter(), Q);
  EXPECT_EQ(s.LoopTick(), 2 * kBar);
  EXPECT_EQ(s.EndTick(), 4 * kBar);
  EXPECT_TRUE(s.Loops());
  // The program and controllers first, then each note's on and off.
  std::vector<int64_t> note_ticks;
  int64_t last = 0;
  for (const platform::MidiEvent& e : s.Events()) {
    EXPECT_GE(e.tick, last);
    last = e.tick;
    if (e.IsNote()) note_ticks.push_back(e.tick);
  }
  EXPECT_EQ(note_ticks, (std::vector<int64_t>{0, kBar, kBar, 2 * kBar, 3 * kBar, 4 * kBar}));
  EXPECT_FALSE(s.Events().front().IsNote());
  EXPECT_DOUBLE_EQ(s.SecondsAt(kBar), 2.0);
  EXPECT_DOUBLE_EQ(s.TickAt(3.0), 1.5 * kBar);
  EXPECT_EQ(s.FirstEventAt(3 * kBar), s.Events().size() - 2);
  // Ticks counted on past the end fold back into the loop.
  EXPECT_EQ(s.Fold(kBar), kBar);
  EXPECT_EQ(s.Fold(4 * kBar), 2 * kBar);
  EXPECT_EQ(s.Fold(5 * kBar + 7), 3 * kBar + 7);
  EXPECT_EQ(s.Fold(9 * kBar), 3 * kBar);
}

// A file of two tracks written by hand: running status, a tempo change
// half way, no loop markers (the piece goes round from its start and ends
// with its tracks).
TEST(MidiSequenceRead, RunningStatusTempoChangesAndNoMarkers) {
  const std::string file = std::string("MThd\0\0\0\6\0\1\0\2\0\x60", 14) +
                           // The tempo track: 500000 us a quarter, then 250000 after 96 ticks.
                           std::string("MTrk\0\0\0\x12", 8) +
                           std::string("\0\xFF\x51\3\x07\xA1\x20" "\x60\xFF\x51\3\x03\xD0\x90" "\0\xFF\x2F\0", 18) +
                           // Notes with running status: on at 0, off (velocity 0) at 96, on and off again.
                           std::string("MTrk\0\0\0\x11", 8) +
                           std::string("\0\x90\x3C\x40" "\x60\x3C\0" "\0\x3E\x40" "\x60\x3E\0" "\0\xFF\x2F\0", 17);
  MidiSequence s;
  std::string error;
  ASSERT_TRUE(s.Parse(file, &error)) << error;
  ASSERT_EQ(s.Events().size(), 4u);
  EXPECT_EQ(s.Events()[2].tick, 96);
  EXPECT_EQ(s.Events()[2].status, 0x90);
  EXPECT_EQ(s.Events()[2].data1, 0x3E);
  EXPECT_EQ(s.LoopTick(), 0);
  EXPECT_EQ(s.EndTick(), 192);
  EXPECT_DOUBLE_EQ(s.SecondsAt(96), 0.5);
  EXPECT_DOUBLE_EQ(s.SecondsAt(192), 0.75);
  EXPECT_DOUBLE_EQ(s.TickAt(0.625), 144);
}

TEST(MidiSequenceRead, RefusesWhatItCannotPlayAndKeepsNothingOfIt) {
  const std::string good = Midi(kLooped);
  std::string format2 = good, frames = good, no_tracks = good.substr(0, 14);
  format2[9] = 2;
  frames[12] = static_cast<char>(0xE7);
  struct Case {
    std::string bytes;
    const char* why;
  } cases[] = {
      {"RIFF....", "not a MIDI file"},
      {format2, "a MIDI file of independent songs (format 2)"},
      {frames, "a MIDI file timed in frames, not beats"},
      {no_tracks, "a MIDI file without a track"},
      {good.substr(0, good.size() - 5), "a MIDI file cut short"},
  };
  for (const Case& c : cases) {
    MidiSequence s;
    ASSERT_TRUE(s.Parse(good, nullptr));
    std::string error;
    EXPECT_FALSE(s.Parse(c.bytes, &error)) << c.why;
    EXPECT_EQ(error, c.why);
    EXPECT_TRUE(s.Events().empty());
    EXPECT_EQ(s.EndTick(), 0);
  }
  // Every cut of a good file is refused or read, never read past its end.
  for (size_t n = 0; n < good.size(); ++n) {
    MidiSequence s;
    s.Parse(good.substr(0, n), nullptr);
  }
}

// The level-clear jingle: about two seconds of sound, then it goes round
// on a bar with nothing in it, so it sounds once however long it plays.
TEST(Jingle, SoundsAboutTwoSecondsThenLoopsOnSilence) {
  std::ifstream in(std::string(QVK_SOURCE_DIR) + "/content/music/clear.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const content::music::Score score = content::music::ParseScore(text, "clear.txt");
  int64_t last = 0;
  for (const content::music::Track& t : score.tracks)
    for (const content::music::Note& n : t.notes) last = std::max(last, n.tick + n.length);
  const double seconds = static_cast<double>(last) / Q * 60.0 / score.tempo;
  EXPECT_GT(seconds, 1.5);
  EXPECT_LT(seconds, 2.5);
  EXPECT_GE(score.loop_tick, last) << "a note sounds in the loop";
  EXPECT_GT(score.length, score.loop_tick);
}

// ---- The headless twin.

TEST(ClockedMusic, GoesRoundWithTheClockAndResumesWhereItStopped) {
  platform::ManualClock clock(1000);
  platform::ClockedMusic music(clock);
  ASSERT_TRUE(music.Load(Midi(kLooped), nullptr));
  music.Play(0);
  clock.Advance(3000);  // a bar and a half
  EXPECT_EQ(music.Position(), kBar + kBar / 2);
  EXPECT_EQ(music.Loops(), 0);
  clock.Advance(6000);  // 9 s: past the end at 8 s, a second into the loop
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.Loops(), 1);
  EXPECT_EQ(music.Position(), 2 * kBar + kBar / 2);
  clock.Advance(4000);  // 13 s: round again at 12 s
  EXPECT_EQ(music.Loops(), 2);
  EXPECT_EQ(music.Position(), 2 * kBar + kBar / 2);

  music.Stop();
  clock.Advance(5000);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Position(), 2 * kBar + kBar / 2);
  music.Play(music.Position());
  clock.Advance(1000);
  EXPECT_EQ(music.Position(), 3 * kBar);

  // A new piece replaces it, stopped, from its start; bytes that are no
  // MIDI file leave it as it was.
  ASSERT_TRUE(music.Load(BuiltContent("theme.mid"), nullptr));
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Position(), 0);
  EXPECT_FALSE(music.Load("not music", nullptr));
  music.Play(0);
  clock.Advance(1000);
  EXPECT_EQ(music.Position(), 132 * Q / 60);  // theme: 132 quarter notes a minute
}

// The game's rules over the twin: a headless game's music goes on past its
// end, and MUSIC OFF and ON resume where it stopped, in the loop.
TEST(ClockedMusic, TheGamesMusicOffAndOnResumeInTheLoop) {
  testsupport::GameFixture fx;
  Game& g = fx.game();
  fx.root().Write("default/looped.mid", Midi(kLooped));
  auto& clock = fx.host().clock();
  audio::PlayMusic(g, "looped.mid");
  clock.Advance(11000);  // round at 8 s, then 3 s on from the loop point (4 s)
  audio::MusicOff(g);
  EXPECT_EQ(g.audio.MusicPosition, 3 * kBar + kBar / 2);
  clock.Advance(20000);
  audio::MusicOn(g);
  clock.Advance(1000);
  EXPECT_EQ(g.platform->music->Position(), 2 * kBar + 1);  // round again at the loop point
}

// ---- FluidSynth, heard through OpenAL's loopback device.

class LoopedMusic : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  Loopback lb;

  void SetUp() override {
    fx.host().Get().sound = lb.sound.get();
    fx.host().Get().music = lb.music.get();
    audio::SetupMusic(g);
    std::string error;
    ASSERT_TRUE(lb.music->Open(&error)) << error;
  }

  // Plays bytes from a tick and hears the given seconds (one channel).
  std::vector<float> Hear(const std::string& midi, int64_t from_tick, double seconds) {
    std::string error;
    EXPECT_TRUE(lb.music->Load(midi, &error)) << error;
    lb.music->Play(from_tick);
    return lb.Render(seconds);
  }

  // The level of the 25 ms window starting at a time.
  static double WindowDb(const std::vector<float>& s, double at) {
    const size_t first = static_cast<size_t>(std::lround(at * audiotest::kOutRate));
    const size_t n = audiotest::kOutRate / 40;
    if (first + n > s.size()) return -400;
    return Db(Rms(std::vector<float>(s.begin() + first, s.begin() + first + n)));
  }

  // The biggest step from one sample to the next in [from, to) seconds.
  static double BiggestStep(const std::vector<float>& s, double from, double to) {
    double step = 0;
    for (size_t i = static_cast<size_t>(from * audiotest::kOutRate) + 1;
         i < std::min(s.size(), static_cast<size_t>(to * audiotest::kOutRate)); ++i) {
      step = std::max(step, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    return step;
  }

  // Draws s[center - half, center + half) as a waveform, the seam marked, in
  // QVK_SEAM_PLOTS/name.bmp when that folder is given.
  static void Plot(const std::vector<float>& s, size_t center, size_t half, const std::string& name) {
    const char* folder = std::getenv("QVK_SEAM_PLOTS");
    if (!folder || !*folder) return;
    constexpr int W = 1200, H = 300;
    platform::Surface img(W, H);
    for (uint16_t& p : img.Pixels()) p = 0xFFFF;
    const size_t first = center > half ? center - half : 0, last = std::min(s.size(), center + half);
    double peak = 1e-6;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
    const double per = static_cast<double>(last - first) / W;
    for (int x = 0; x < W; ++x) {
      img.SetPixel(x, H / 2, 0xC618);
      const size_t a = first + static_cast<size_t>(x * per);
      const size_t b = std::max(a + 1, first + static_cast<size_t>((x + 1) * per));
      float lo = s[a], hi = s[a];
      for (size_t i = a; i < b && i < last; ++i) lo = std::min(lo, s[i]), hi = std::max(hi, s[i]);
      const int y0 = static_cast<int>(H / 2 - hi / peak * (H / 2 - 10));
      const int y1 = static_cast<int>(H / 2 - lo / peak * (H / 2 - 10));
      for (int y = y0; y <= y1; ++y) img.SetPixel(x, y, 0x1155);
    }
    const int seam = static_cast<int>((center - first) / per);
    for (int y = 0; y < H; y += 4) img.SetPixel(seam, y, 0xF800), img.SetPixel(seam, y + 1, 0xF800);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp24(img, bytes));
    ASSERT_TRUE(platform::WriteHostFile(std::string(folder) + "/" + name + ".bmp", bytes, nullptr));
  }
};

// The held note ends with the piece; the loop goes on with a bar's rest.
// What still sounds at the seam (the note's release) rings on into the
// rest, and the note comes again exactly a bar later: nothing is cut and no
// time is lost at the seam.
TEST_F(LoopedMusic, WhatRingsAtTheSeamRingsOnAndTheLoopKeepsTime) {
  const std::vector<float> s = Hear(Midi(kLooped), 3 * kBar, 5.0);  // the seam at 2 s, the note again at 4 s
  const double before = WindowDb(s, 2.0 - 0.025);
  std::cout << "the note's last 25 ms " << before << " dB, its first 25 ms after the seam " << WindowDb(s, 2.0) << " dB, then "
            << WindowDb(s, 2.025) << ", " << WindowDb(s, 2.05) << ", " << WindowDb(s, 2.075) << " dB\n";
  EXPECT_GT(before, -40);
  // The strings' release is slow: for a tenth of a second it stays near the
  // note's level. (Silenced at the seam, as a seek of FluidSynth's own
  // player does, it falls 10 dB in the second window and 20 dB by the
  // fourth, leaving only the reverb.)
  for (double at = 2.0; at < 2.1; at += 0.025) {
    EXPECT_GT(WindowDb(s, at), before - 6) << "the release was cut at the seam (" << at << " s)";
  }
  // No step at the seam beyond what the note's own waveform makes.
  EXPECT_LT(BiggestStep(s, 1.998, 2.005), 1.5 * BiggestStep(s, 1.9, 1.998));
  // The rest, then the note at 4 s: silent just before, sounding just after.
  EXPECT_LT(WindowDb(s, 3.97), -60);
  EXPECT_GT(WindowDb(s, 4.005), -40);
  EXPECT_EQ(lb.music->Loops(), 1);
  Plot(s, 2 * audiotest::kOutRate, audiotest::kOutRate / 10, "seam-fixture");
}

// The game's pieces, from three seconds before their end: the position
// heard runs on through the seam at the piece's pace (no gap, no jump but
// the one back to the loop point) and the music sounds throughout.
TEST_F(LoopedMusic, TheGamesPiecesGoRoundInTime) {
  for (const char* piece : {"theme.mid", "town.mid", "newgim2.mid"}) {
    const std::string midi = BuiltContent(piece);
    MidiSequence seq;
    ASSERT_TRUE(seq.Parse(midi, nullptr)) << piece;
    ASSERT_TRUE(seq.Loops()) << piece;
    const double end = seq.SecondsAt(seq.EndTick());
    const int64_t from = std::llround(seq.TickAt(end - 3.0));
    std::string error;
    ASSERT_TRUE(lb.music->Load(midi, &error)) << error;
    lb.music->Play(from);
    std::vector<float> s;
    for (int step = 1; step <= 60; ++step) {  // 6 s in tenths
      const std::vector<float> part = lb.Render(0.1);
      s.insert(s.end(), part.begin(), part.end());
      const double t = end - 3.0 + 0.1 * step;
      const double expected = t < end ? seq.TickAt(t) : seq.TickAt(t - end + seq.SecondsAt(seq.LoopTick()));
      // Just at the seam the end and the loop point are the same moment.
      double off = static_cast<double>(lb.music->Position()) - expected;
      const double span = static_cast<double>(seq.EndTick() - seq.LoopTick());
      if (std::fabs(off + span) < std::fabs(off)) off += span;
      if (std::fabs(off - span) < std::fabs(off)) off -= span;
      EXPECT_NEAR(off, 0, 30) << piece << " at " << t << " s";
    }
    EXPECT_EQ(lb.music->Loops(), 1) << piece;
    for (double at = 2.5; at < 3.5; at += 0.05) EXPECT_GT(WindowDb(s, at), -50) << piece << " silent at the seam";
    Plot(s, 3 * audiotest::kOutRate, audiotest::kOutRate / 10, std::string("seam-") + piece);
    Plot(s, 3 * audiotest::kOutRate, audiotest::kOutRate / 100, std::string("seam-10ms-") + piece);
  }
}

}  // namespace
