// Sound effects through the real OpenAL Soft, mixed on a loopback device:
// the pitch under slow time, and what play, stop, rewind, loop and the copies
// do to what is heard; last, the system's device as the game opens it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/audio.h"
#include "audio/loopback.h"
#include "console/console.h"
#include "game/game.h"
#include "console/console_state.h"
#include "support/test_support.h"

namespace {

using audio::Sfx;
using audiotest::Loopback;
using audiotest::MeasuredHz;
using audiotest::Peak;
using audiotest::ToneWav;

const char* const kFiles[] = {"squish1.wav", "hit1.wav",  "splat1.wav", "sprout1.wav",    "explode1.wav", "juice1.wav",
                              "grow1.wav",   "shrink1.wav", "coin1.wav", "bump1.wav",      "bop1.wav",     "crack1.wav",
                              "bat1.wav",    "chainsnap1.wav", "chains1.wav", "chains2.wav", "wind1.wav", "crunch1.wav"};

// Silence, allowing OpenAL's few milliseconds of fade after a stop.
constexpr double kSilent = 1e-4;

TEST(OpenAlSound, SlowTimeLowersEverySoundToAThird) {
  testsupport::GameFixture fx;
  Game& g = fx.game();
  Loopback lb;
  fx.host().Get().sound = lb.sound.get();
  // Every file a 441 Hz tone at 11025 Hz, except the coin: 882 Hz at 22050 Hz,
  // which must sound the same (the frequency is set, not a factor).
  for (const char* f : kFiles) fx.root().Write(std::string("default/") + f, ToneWav(441, 11025, 2.0));
  fx.root().Write("default/coin1.wav", ToneWav(882, 22050, 2.0));
  audio::SetupSound(g);
  ASSERT_EQ(g.console.ConsoleHistory, "");

  struct Case {
    Sfx sound;
    double slow;
    double hz;
  };
  for (auto [sound, slow, hz] : {Case{Sfx::kWind, 1.0, 441}, Case{Sfx::kWind, 3.0, 147}, Case{Sfx::kCoin, 1.0, 441},
                                 Case{Sfx::kCoin, 3.0, 147}, Case{Sfx::kHit, 2.0, 220.5}}) {
    g.clock.SlowFactor = slow;
    audio::SetSoundSpeed(g);
    audio::PlaySound(g, sound, true);
    lb.Render(0.05);
    const double measured = MeasuredHz(lb.Render(0.5));
    std::cout << "slow time " << slow << ": " << measured << " Hz (calibration " << g.audio.calibration << ")\n";
    EXPECT_NEAR(measured, hz, hz * 0.005) << "slow " << slow;
    audio::StopWind(g);
    lb.sound->Stop(g.audio.Buffer(audio::Sfx::kCoin));
    lb.sound->Stop(g.audio.Buffer(audio::Sfx::kHit));
  }
  // The wind keeps looping as SlowFactor changes under it; at 1.0 it stops.
  g.clock.SlowFactor = 1.0;
  audio::SetSoundSpeed(g);
  audio::PlaySound(g, Sfx::kWind, false);
  lb.Render(2.5);
  EXPECT_TRUE(lb.sound->IsPlaying(g.audio.Buffer(audio::Sfx::kWind)));
  audio::StopWind(g);
  lb.Render(0.02);
  EXPECT_LT(Peak(lb.Render(0.2)), kSilent);
  audio::ReleaseSound(g);
}

class OpenAlBuffers : public ::testing::Test {
 protected:
  Loopback lb;
  platform::OpenAlSound& s = *lb.sound;
  int tone = 0;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(s.Open(&error)) << error;
    // One second of tone.
    tone = s.CreateBuffer(ToneWav(441, 11025, 1.0), &error);
    ASSERT_NE(tone, 0) << error;
    s.SetFrequency(tone, 11025);
  }
};

TEST_F(OpenAlBuffers, PlayOnAPlayingBufferGoesOn) {
  s.Play(tone, false);
  lb.Render(0.3);
  s.Play(tone, false);
  lb.Render(0.6);
  EXPECT_TRUE(s.IsPlaying(tone));
  lb.Render(0.15);  // 1.05 s in all: over, not started again at 0.3 s
  EXPECT_FALSE(s.IsPlaying(tone));
  // Played again after its end, it starts from the beginning.
  s.Play(tone, false);
  lb.Render(0.9);
  EXPECT_TRUE(s.IsPlaying(tone));
  lb.Render(0.15);
  EXPECT_FALSE(s.IsPlaying(tone));
}

TEST_F(OpenAlBuffers, RewindWhilePlayingStartsOverAndStopKeepsThePlace) {
  s.Play(tone, false);
  lb.Render(0.3);
  s.Rewind(tone);
  EXPECT_TRUE(s.IsPlaying(tone));
  lb.Render(0.9);
  EXPECT_TRUE(s.IsPlaying(tone));  // 1.2 s in all: it started over at 0.3 s
  lb.Render(0.15);
  EXPECT_FALSE(s.IsPlaying(tone));

  s.Play(tone, false);
  lb.Render(0.6);
  s.Stop(tone);
  EXPECT_FALSE(s.IsPlaying(tone));
  lb.Render(0.02);
  EXPECT_LT(Peak(lb.Render(0.3)), kSilent);
  // Played again, it finishes the 0.4 s it had left.
  s.Play(tone, false);
  lb.Render(0.35);
  EXPECT_TRUE(s.IsPlaying(tone));
  lb.Render(0.1);
  EXPECT_FALSE(s.IsPlaying(tone));
  // Stopped and rewound, it plays whole.
  s.Play(tone, false);
  lb.Render(0.5);
  s.Stop(tone);
  s.Rewind(tone);
  s.Play(tone, false);
  lb.Render(0.9);
  EXPECT_TRUE(s.IsPlaying(tone));
}

TEST_F(OpenAlBuffers, CopiesPlayOnTheirOwnAndOutliveTheOriginal) {
  const int copy = s.Duplicate(tone);
  ASSERT_NE(copy, 0);
  s.Play(tone, false);
  const double one = Peak(lb.Render(0.2));
  s.Play(copy, false);
  const double two = Peak(lb.Render(0.2));
  EXPECT_GT(two, one * 1.3);  // two voices of the same tone (out of phase by 0.2 s: not quite double)
  lb.Render(0.65);
  EXPECT_FALSE(s.IsPlaying(tone));
  EXPECT_TRUE(s.IsPlaying(copy));  // started 0.2 s later
  // The original's release leaves the copy's sound data alone.
  s.Release(tone);
  s.Rewind(copy);
  s.Play(copy, false);
  EXPECT_NEAR(MeasuredHz(lb.Render(0.5)), 441, 2);
  EXPECT_FALSE(s.IsPlaying(tone));
  s.Play(tone, false);  // a released handle does nothing
  s.Release(copy);
}

TEST_F(OpenAlBuffers, LoopingGoesOnUntilStopped) {
  s.Play(tone, true);
  lb.Render(2.5);
  EXPECT_TRUE(s.IsPlaying(tone));
  EXPECT_NEAR(MeasuredHz(lb.Render(0.5)), 441, 2);
  s.Stop(tone);
  lb.Render(0.02);
  EXPECT_LT(Peak(lb.Render(0.2)), kSilent);
}

TEST(OpenAlSound, NoDeviceIsOneLineAndTheGameGoesOn) {
  testsupport::GameFixture fx;
  Game& g = fx.game();
  auto output = platform::OpenAlOutput::Device("no such device");
  platform::OpenAlSound sound(output);
  platform::FluidMusic music(output, platform::DefaultSoundFonts(), true);
  fx.host().Get().sound = &sound;
  fx.host().Get().music = &music;
  for (const char* f : kFiles) fx.root().Write(std::string("default/") + f, ToneWav(441, 11025, 0.1));
  fx.root().Write("default/theme.mid", "MThd");
  audio::SetupSound(g);
  audio::SetupMusic(g);
  EXPECT_EQ(g.console.ConsoleHistory,
            "\r\n~ no sound: the sound device \"no such device\" could not be opened; the game plays on without it");
  // Everything the game does with sound is harmless.
  audio::PlaySound(g, audio::Sfx::kWind, false);
  audio::PlaySquish(g);
  audio::PlaySplat(g);
  audio::PlayBop(g);
  audio::PlayChains(g);
  audio::SetSoundSpeed(g);
  audio::PlayMusic(g, "theme.mid");
  audio::MusicOff(g);
  audio::MusicOn(g);
  audio::StopMusic(g);
  EXPECT_FALSE(music.IsPlaying());
  audio::ReleaseSound(g);
  EXPECT_EQ(g.audio.PlayCount[static_cast<size_t>(audio::Sfx::kWind)], 1u);
}

}  // namespace

namespace {

// The system's device as the game opens it (the tests run with OpenAL's null
// output, which plays in real time): effects end by themselves and the music
// is fed by its own thread, with no one calling Service.
TEST(OpenAlDevice, EffectsAndMusicPlayOnTheirOwn) {
  auto output = platform::OpenAlOutput::Device();
  platform::OpenAlSound sound(output);
  platform::FluidMusic music(output, platform::DefaultSoundFonts(), true);
  std::string error;
  ASSERT_TRUE(sound.Open(&error)) << error << " (the tests run with ALSOFT_DRIVERS=null)";
  ASSERT_TRUE(music.Open(&error)) << error;

  const int b = sound.CreateBuffer(ToneWav(441, 11025, 0.1), &error);
  ASSERT_NE(b, 0) << error;
  sound.Play(b, false);
  EXPECT_TRUE(sound.IsPlaying(b));
  std::ifstream f(std::string(QVK_BUILD_DIR) + "/default/theme.mid", std::ios::binary);
  const std::string midi((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(music.Load(midi, &error)) << error;
  music.Play(0);

  // Waits (at most a few seconds on a busy machine) for the sound to end and
  // the music to move a fifth of a second on.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((sound.IsPlaying(b) || music.Position() < 200) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(sound.IsPlaying(b));
  EXPECT_GE(music.Position(), 200);
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  const int64_t stopped = music.Position();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(music.Position(), stopped);
  EXPECT_FALSE(music.IsPlaying());
}

}  // namespace
