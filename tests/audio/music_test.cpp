// Music through the real FluidSynth, heard on OpenAL's loopback device with
// the effects: the game's pieces play, stop at once, resume near where they
// stopped, go round at their end, and sit at a level near the effects'
// without clipping.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio/audio.h"
#include "audio/loopback.h"
#include "game/game.h"
#include "console/console_state.h"
#include "support/test_support.h"

namespace {

using audiotest::Db;
using audiotest::Loopback;
using audiotest::Peak;
using audiotest::Rms;

std::string BuiltContent(const std::string& name) {
  std::ifstream f(std::string(QVK_BUILD_DIR) + "/default/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// theme.mid: 132 quarter notes a minute, 480 ticks each.
constexpr double kThemeTicksPerSecond = 132 * 480 / 60.0;
constexpr double kSilent = 1e-4;

class Music : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  Loopback lb;

  void SetUp() override {
    fx.host().Get().sound = lb.sound.get();
    fx.host().Get().music = lb.music.get();
    for (const char* f : {"theme.mid", "town.mid", "newgim2.mid"}) {
      const std::string bytes = BuiltContent(f);
      ASSERT_FALSE(bytes.empty()) << f << " (the content build makes it)";
      fx.root().Write(std::string("default/") + f, bytes);
    }
    audio::SetupSound(g);  // no sound files here: a line, and the output opens
    audio::SetupMusic(g);
    ASSERT_EQ(g.console.ConsoleHistory.find("no music"), std::string::npos) << g.console.ConsoleHistory;
  }
  double Position() { return static_cast<double>(lb.music->Position()); }
};

TEST_F(Music, PlaysStopsAtOnceAndResumesNearWhereItStopped) {
  audio::PlayMusic(g, "theme.mid");
  EXPECT_TRUE(lb.music->IsPlaying());
  lb.Render(3.0);
  // The position is the one heard, not the one the synthesizer rendered ahead.
  EXPECT_NEAR(Position(), 3.0 * kThemeTicksPerSecond, 30);
  EXPECT_GT(Db(Rms(lb.Render(3.0))), -45);

  const double stopped_at = Position();
  audio::MusicOff(g);
  EXPECT_FALSE(lb.music->IsPlaying());
  EXPECT_EQ(static_cast<double>(g.audio.MusicPosition), stopped_at);
  lb.Render(0.02);
  EXPECT_LT(Peak(lb.Render(1.0)), kSilent);
  EXPECT_EQ(Position(), stopped_at);

  audio::MusicOn(g);
  EXPECT_TRUE(lb.music->IsPlaying());
  lb.Render(0.5);
  // Half a second on from where it stopped: it did not start over.
  std::cout << "stopped at tick " << stopped_at << ", half a second after resuming at " << Position() << " (+"
            << 0.5 * kThemeTicksPerSecond << " expected)\n";
  EXPECT_NEAR(Position(), stopped_at + 0.5 * kThemeTicksPerSecond, 30);
  EXPECT_GT(Db(Rms(lb.Render(3.0))), -45);

  audio::StopMusic(g);
  lb.Render(0.02);
  EXPECT_LT(Peak(lb.Render(0.5)), kSilent);
}

TEST_F(Music, VolumeScalesWhatIsHeard) {
  auto level_at = [&](int32_t v) {
    audio::PlayMusic(g, "theme.mid");
    audio::SetMusicVolume(g, v);
    lb.Render(0.5);  // the blocks queued at the old volume play out
    return Db(Rms(lb.Render(4.0)));
  };
  const double full = level_at(100);
  const double half = level_at(50);
  const double none = level_at(0);
  EXPECT_NEAR(full - half, 20, 1);  // 2000 hundredths of a decibel
  EXPECT_NEAR(full - none, 40, 1);
}

TEST_F(Music, ANonMidiFileLeavesThePieceAsItWas) {
  std::string error;
  EXPECT_FALSE(lb.music->Load("MThd but nothing more", &error));
  EXPECT_EQ(error, "not a MIDI file");
  audio::PlayMusic(g, "theme.mid");
  fx.root().Write("default/broken.mid", "RIFF....");
  audio::PlayMusic(g, "broken.mid");
  EXPECT_FALSE(lb.music->IsPlaying());
  EXPECT_EQ(g.audio.MusicFile, "theme.mid");
  audio::MusicOn(g);
  lb.Render(1.0);
  EXPECT_TRUE(lb.music->IsPlaying());
}

TEST_F(Music, NoSoundfontIsOneLine) {
  testsupport::GameFixture other;
  auto output = platform::OpenAlOutput::Loopback(audiotest::kOutRate);
  platform::FluidMusic music(output, {"/nonexistent/gm.sf2"}, false);
  other.host().Get().music = &music;
  audio::SetupMusic(other.game());
  EXPECT_EQ(other.game().console.ConsoleHistory,
            "\r\n~ no music: no General MIDI soundfont (none of /nonexistent/gm.sf2 and the others); the game plays "
            "on without it");
  audio::PlayMusic(other.game(), "theme.mid");
  EXPECT_FALSE(music.IsPlaying());
}

// The game's three pieces, each played once through from its start at the
// volume the game plays them at, and the 18 effects, all through the same
// output. At its end a piece goes round and plays on.
TEST_F(Music, PiecesPeakBelowFullScaleNearTheEffectsAndGoRoundAtTheirEnd) {
  const std::string sounds[] = {"squish1", "hit1",   "splat1",    "sprout1", "explode1", "juice1",
                                "grow1",   "shrink1", "coin1",    "bump1",   "bop1",     "crack1",
                                "bat1",    "chainsnap1", "chains1", "chains2", "wind1", "crunch1"};
  double effects_peak = 0, effects_rms_db = 0;
  for (const std::string& name : sounds) {
    const std::string bytes = BuiltContent(name + ".wav");
    std::string error;
    const int b = lb.sound->CreateBuffer(bytes, &error);
    ASSERT_NE(b, 0) << name << ": " << error;
    lb.sound->SetFrequency(b, 11025);
    lb.sound->Play(b, false);
    std::vector<float> heard;
    while (lb.sound->IsPlaying(b)) {
      const std::vector<float> part = lb.Render(0.05, true);
      heard.insert(heard.end(), part.begin(), part.end());
    }
    effects_peak = std::max(effects_peak, Peak(heard));
    effects_rms_db += Db(Rms(heard)) / std::size(sounds);
    lb.sound->Release(b);
  }
  std::cout << "effects: loudest peak " << Db(effects_peak) << " dBFS, mean level " << effects_rms_db
            << " dBFS\n";

  for (const char* piece : {"theme.mid", "town.mid", "newgim2.mid"}) {
    audio::PlayMusic(g, piece);
    std::vector<float> heard;
    // Whole windows of a quarter second: the level of the music while it plays.
    double loudest_window = 0;
    while (lb.music->Loops() == 0 && heard.size() < 2u * 44100 * 200) {
      const std::vector<float> part = lb.Render(0.25, true);
      loudest_window = std::max(loudest_window, Rms(part));
      heard.insert(heard.end(), part.begin(), part.end());
    }
    ASSERT_EQ(lb.music->Loops(), 1) << piece << " never went round";
    // Past its end it plays on from its loop point.
    EXPECT_TRUE(lb.music->IsPlaying());
    EXPECT_GT(Db(Rms(lb.Render(3.0))), -45) << piece;
    EXPECT_TRUE(lb.music->IsPlaying());

    const double peak = Db(Peak(heard)), level = Db(Rms(heard));
    std::cout << piece << ": " << heard.size() / 2 / 44100.0 << " s once through, peak " << peak << " dBFS, level "
              << level << " dBFS, loudest quarter second " << Db(loudest_window) << " dBFS\n";
    EXPECT_LT(peak, -1.0) << piece << " clips";
    EXPECT_GT(peak, Db(effects_peak) - 8) << piece << " is far quieter than the effects";
    EXPECT_NEAR(level, effects_rms_db, 10) << piece;
  }
}

}  // namespace
