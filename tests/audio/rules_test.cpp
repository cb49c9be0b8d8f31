// The game's sound and music rules, over a platform that records what it is
// asked: which buffers exist, which copy a sound plays on, when a sound
// starts over, the frequency under slow time, the music's volume and where
// it resumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "audio/audio.h"
#include "audio/fakes.h"
#include "console/console.h"
#include "game/game.h"
#include "console/console_state.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

using audio::Sfx;

const char* const kFiles[] = {"squish1.wav", "hit1.wav",     "splat1.wav",     "sprout1.wav", "explode1.wav",
                              "juice1.wav",  "grow1.wav",    "shrink1.wav",    "coin1.wav",   "bump1.wav",
                              "bop1.wav",    "crack1.wav",   "bat1.wav",       "chainsnap1.wav", "chains1.wav",
                              "chains2.wav", "wind1.wav",    "crunch1.wav"};

class AudioRules : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  audiotest::FakeSound sound;
  audiotest::FakeMusic music;

  AudioRules() {
    fx.host().Get().sound = &sound;
    fx.host().Get().music = &music;
    // Each file a different size, so that a buffer shows which file it holds.
    for (size_t i = 0; i < std::size(kFiles); ++i) {
      fx.root().Write(std::string("default/") + kFiles[i], "RIFF" + std::string(i + 1, 'x'));
    }
    fx.root().Write("default/theme.mid", "MThd-theme");
    fx.root().Write("default/town.mid", "MThd-town");
  }

  audiotest::FakeSound::Buffer& B(int handle) { return sound.buffers.at(handle); }
  // The first n buffers of an effect.
  std::vector<int> Copies(Sfx s, int n) const {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(g.audio.Buffer(s, i));
    return out;
  }
  size_t FileOf(int handle) { return sound.buffers.at(sound.buffers.at(handle).data).bytes - 4; }
  // The console's program notices, one per entry.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    const std::string& h = g.console.ConsoleHistory;
    for (size_t p = h.find("\r\n~ "); p != std::string::npos; p = h.find("\r\n~ ", p + 1)) {
      size_t end = h.find("\r\n", p + 2);
      out.push_back(h.substr(p + 4, end == std::string::npos ? std::string::npos : end - p - 4));
    }
    return out;
  }
  // Every playing buffer ends.
  void AllEnd() {
    for (auto& [h, b] : sound.buffers) b.playing = false;
  }
};

TEST_F(AudioRules, SetupLoadsEveryFileWithItsCopiesAtTheNaturalRate) {
  audio::SetupSound(g);
  const audio::AudioState& a = g.audio;
  EXPECT_TRUE(Notices().empty());
  // Each buffer holds its own file (sizes follow the load order).
  const int firsts[] = {a.Buffer(Sfx::kSquish, 0), a.Buffer(Sfx::kHit),   a.Buffer(Sfx::kSplat, 0), a.Buffer(Sfx::kSprout),     a.Buffer(Sfx::kExplode),  a.Buffer(Sfx::kJuice),
                        a.Buffer(Sfx::kGrow),      a.Buffer(Sfx::kShrink), a.Buffer(Sfx::kCoin),    a.Buffer(Sfx::kBump),       a.Buffer(Sfx::kBop),      a.Buffer(Sfx::kCrack),
                        a.Buffer(Sfx::kBat),       a.Buffer(Sfx::kChainSnap), a.Buffer(Sfx::kChains, 0), a.Buffer(Sfx::kChains, 1), a.Buffer(Sfx::kWind), a.Buffer(Sfx::kCrunch)};
  for (size_t i = 0; i < std::size(firsts); ++i) EXPECT_EQ(FileOf(firsts[i]), i + 1) << kFiles[i];
  // The copies share their first buffer's data and are buffers of their own.
  std::set<int> handles(std::begin(firsts), std::end(firsts));
  for (int c : {a.Buffer(Sfx::kSplat, 1), a.Buffer(Sfx::kSplat, 2), a.Buffer(Sfx::kSplat, 3)}) EXPECT_EQ(B(c).data, a.Buffer(Sfx::kSplat, 0));
  for (int c : {a.Buffer(Sfx::kSquish, 1), a.Buffer(Sfx::kSquish, 2)}) EXPECT_EQ(B(c).data, a.Buffer(Sfx::kSquish, 0));
  for (int c : {a.Buffer(Sfx::kSplat, 1), a.Buffer(Sfx::kSplat, 2), a.Buffer(Sfx::kSplat, 3), a.Buffer(Sfx::kSquish, 1), a.Buffer(Sfx::kSquish, 2)}) handles.insert(c);
  EXPECT_EQ(handles.size(), 23u);
  EXPECT_EQ(handles.count(0), 0u);
  // Every buffer, copies included, starts at 11025 Hz.
  EXPECT_EQ(a.calibration, 11025);
  for (auto& [h, b] : sound.buffers) EXPECT_EQ(b.hz, 11025) << h;

  audio::ReleaseSound(g);
  for (auto& [h, b] : sound.buffers) EXPECT_TRUE(b.released) << h;
  EXPECT_EQ(g.audio.Buffer(Sfx::kSplat, 3), 0);
}

TEST_F(AudioRules, NoSoundDeviceIsOneLineAndASilentGame) {
  sound.open_ok = false;
  audio::SetupSound(g);
  audio::SetupMusic(g);  // the same missing output: no second line
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("no sound device could be opened"), std::string::npos) << Notices()[0];
  EXPECT_TRUE(sound.buffers.empty());
  // The game goes on calling its sounds; they are counted and nothing breaks.
  audio::PlaySound(g, Sfx::kCoin, true);
  audio::PlaySquish(g);
  audio::PlaySplat(g);
  audio::SetSoundSpeed(g);
  audio::ReleaseSound(g);
  EXPECT_EQ(g.audio.PlayCount[static_cast<size_t>(Sfx::kCoin)], 1u);
  EXPECT_EQ(g.audio.PlayCount[static_cast<size_t>(Sfx::kSquish)], 1u);
}

TEST_F(AudioRules, MissingOrDamagedFilesAreOneLineAndTheRestPlays) {
  std::filesystem::remove(fx.root().path() + "/default/hit1.wav");
  fx.root().Write("default/coin1.wav", "not a wave");
  audio::SetupSound(g);
  ASSERT_EQ(Notices().size(), 1u);
  const std::string line = Notices()[0];
  EXPECT_NE(line.find("2 of 18"), std::string::npos) << line;
  EXPECT_NE(line.find("hit1.wav, coin1.wav"), std::string::npos) << line;
  EXPECT_EQ(g.audio.Buffer(Sfx::kHit), 0);
  EXPECT_EQ(g.audio.Buffer(Sfx::kCoin), 0);
  audio::PlaySound(g, Sfx::kHit, false);  // nothing to play, nothing breaks
  audio::PlaySound(g, Sfx::kBump, true);
  EXPECT_TRUE(B(g.audio.Buffer(Sfx::kBump)).playing);
}

TEST_F(AudioRules, MusicWithoutSynthesizerIsOneLine) {
  music.open_ok = false;
  audio::SetupSound(g);
  audio::SetupMusic(g);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("no music: no General MIDI soundfont"), std::string::npos) << Notices()[0];
}

TEST_F(AudioRules, FrequencyFollowsSlowFactor) {
  audio::SetupSound(g);
  struct Case {
    double slow;
    int32_t hz;
  };
  // nearest(11025 / SlowFactor), halves to even.
  for (Case c : {Case{1.0, 11025}, Case{3.0, 3675}, Case{2.0, 5512}, Case{1.5, 7350}, Case{100.0, 110},
                 Case{1.0000001, 11025}}) {
    g.clock.SlowFactor = c.slow;
    audio::SetSoundSpeed(g);
    EXPECT_EQ(g.audio.calibration, c.hz) << c.slow;
    for (auto& [h, b] : sound.buffers) ASSERT_EQ(b.hz, c.hz) << c.slow << " buffer " << h;
  }
  // The console's SlowFactor retunes as the frame does.
  console::ProcessCommand(g, "SlowFactor 3");
  EXPECT_EQ(g.audio.calibration, 3675);
}

TEST_F(AudioRules, HeldSlowKeyLowersThePitchAndReleaseStopsTheWindAtExactlyOne) {
  audio::SetupSound(g);
  platform::ManualClock& clock = fx.host().clock();
  g.clock.mlngTimer = static_cast<int32_t>(clock.NowMs());
  g.clock.LastAnimTick = g.clock.mlngTimer;
  g.player.accSlow = true;
  audio::PlaySound(g, Sfx::kWind, false);
  EXPECT_TRUE(B(g.audio.Buffer(Sfx::kWind)).looping);
  for (int i = 0; i < 200 && g.clock.SlowFactor < 3.0; ++i) {
    clock.Advance(30);
    shell::AdvanceClocks(g);
  }
  ASSERT_EQ(g.clock.SlowFactor, 3.0);
  EXPECT_EQ(g.audio.calibration, 3675);
  EXPECT_EQ(B(g.audio.Buffer(Sfx::kCoin)).hz, 3675);

  g.player.accSlow = false;
  while (g.clock.SlowFactor > 1.0) {
    EXPECT_TRUE(B(g.audio.Buffer(Sfx::kWind)).playing) << "SlowFactor " << g.clock.SlowFactor;
    clock.Advance(30);
    shell::AdvanceClocks(g);
  }
  EXPECT_EQ(g.clock.SlowFactor, 1.0);
  EXPECT_FALSE(B(g.audio.Buffer(Sfx::kWind)).playing);
  EXPECT_EQ(g.audio.calibration, 11025);
}

TEST_F(AudioRules, FiveSplatsInARowPlayFourCopies) {
  audio::SetupSound(g);
  for (int i = 0; i < 5; ++i) audio::PlaySplat(g);
  for (int c : Copies(Sfx::kSplat, 4)) {
    EXPECT_TRUE(B(c).playing);
    EXPECT_EQ(B(c).plays, 1);
    EXPECT_EQ(B(c).rewinds, 0);
  }
  EXPECT_EQ(g.audio.PlayCount[static_cast<size_t>(Sfx::kSplat)], 5u);
  // The first copy free again is the one taken.
  B(g.audio.Buffer(Sfx::kSplat, 2)).playing = false;
  audio::PlaySplat(g);
  EXPECT_EQ(B(g.audio.Buffer(Sfx::kSplat, 2)).plays, 2);
  EXPECT_EQ(B(g.audio.Buffer(Sfx::kSplat, 0)).plays, 1);
}

TEST_F(AudioRules, AFourthSquishRestartsOneOfTheThreeAtRandom) {
  audio::SetupSound(g);
  for (int i = 0; i < 3; ++i) audio::PlaySquish(g);
  for (int c : Copies(Sfx::kSquish, 3)) EXPECT_EQ(B(c).plays, 1);
  std::set<int> picked;
  for (int round = 0; round < 40; ++round) {
    std::vector<int> before;
    for (int c : Copies(Sfx::kSquish, 3)) before.push_back(B(c).rewinds);
    audio::PlaySquish(g);
    int restarted = 0;
    for (int i = 0; i < 3; ++i) {
      const int c = g.audio.Buffer(Sfx::kSquish, i);
      EXPECT_TRUE(B(c).playing);
      if (B(c).rewinds != before[static_cast<size_t>(i)]) {
        ++restarted;
        picked.insert(i);
      }
    }
    EXPECT_EQ(restarted, 1);
  }
  EXPECT_EQ(picked.size(), 3u);
  // The picks are the sound's own: the game's generator is where it was
  // (a game without a sound device, as a replay runs, draws the same).
  testsupport::GameFixture same_seed;
  EXPECT_EQ(g.Rnd(), same_seed.game().Rnd());
  // With a copy free, that copy plays and nothing restarts.
  B(g.audio.Buffer(Sfx::kSquish, 1)).playing = false;
  const int rewinds = B(g.audio.Buffer(Sfx::kSquish, 1)).rewinds;
  audio::PlaySquish(g);
  EXPECT_TRUE(B(g.audio.Buffer(Sfx::kSquish, 1)).playing);
  EXPECT_EQ(B(g.audio.Buffer(Sfx::kSquish, 1)).rewinds, rewinds);
}

TEST_F(AudioRules, StartsOverOnlyWhereTheRuleSays) {
  audio::SetupSound(g);
  const audio::AudioState& a = g.audio;
  // Coins in quick succession restart the coin sound; breakable blocks do not
  // restart the hit sound.
  audio::PlaySound(g, Sfx::kCoin, true);
  audio::PlaySound(g, Sfx::kCoin, true);
  EXPECT_EQ(B(a.Buffer(Sfx::kCoin)).rewinds, 2);
  audio::PlaySound(g, Sfx::kHit, false);
  audio::PlaySound(g, Sfx::kHit, false);
  EXPECT_EQ(B(a.Buffer(Sfx::kHit)).rewinds, 0);
  EXPECT_EQ(B(a.Buffer(Sfx::kHit)).plays, 1);
  EXPECT_FALSE(B(a.Buffer(Sfx::kHit)).looping);
  // Bop: played when quiet, started over when playing.
  audio::PlayBop(g);
  EXPECT_EQ(B(a.Buffer(Sfx::kBop)).rewinds, 0);
  audio::PlayBop(g);
  EXPECT_EQ(B(a.Buffer(Sfx::kBop)).rewinds, 1);
  EXPECT_EQ(a.PlayCount[static_cast<size_t>(Sfx::kBop)], 2u);
  // The sounds with copies keep their rules when started by name.
  audio::PlaySound(g, Sfx::kSplat, true);
  EXPECT_EQ(B(a.Buffer(Sfx::kSplat, 0)).rewinds, 0);
  EXPECT_EQ(a.PlayCount[static_cast<size_t>(Sfx::kSplat)], 1u);
}

TEST_F(AudioRules, ChainsPickEitherRattle) {
  audio::SetupSound(g);
  std::set<int> heard;
  for (int i = 0; i < 40; ++i) {
    AllEnd();
    audio::PlayChains(g);
    int playing = 0;
    for (int c : {0, 1}) {
      if (B(g.audio.Buffer(Sfx::kChains, c)).playing) {
        ++playing;
        heard.insert(c);
      }
    }
    EXPECT_EQ(playing, 1);
  }
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioRules, SoundOffSilencesEffectsButNotTheGame) {
  audio::SetupSound(g);
  audio::PlaySound(g, Sfx::kWind, false);
  audio::PlaySplat(g);
  // Switched off on the console (as the options do): what plays stops.
  console::ProcessCommand(g, "SoundON False");
  ASSERT_FALSE(g.audio.SoundON);
  for (auto& [h, b] : sound.buffers) EXPECT_FALSE(b.playing) << h;

  // Nothing starts; every request is still counted.
  audio::PlaySound(g, Sfx::kCoin, true);
  audio::PlaySquish(g);
  audio::PlayBop(g);
  audio::PlayChains(g);
  for (auto& [h, b] : sound.buffers) EXPECT_FALSE(b.playing) << h;
  EXPECT_EQ(g.audio.PlayCount[static_cast<size_t>(Sfx::kCoin)], 1u);
  EXPECT_EQ(g.audio.PlayCount[static_cast<size_t>(Sfx::kChains)], 1u);
  // The rattle is drawn all the same: the game's random numbers do not
  // depend on the switch (a game with the same seed and sound on).
  testsupport::GameFixture same_seed;
  audio::PlayChains(same_seed.game());
  EXPECT_EQ(g.Rnd(), same_seed.game().Rnd());

  console::ProcessCommand(g, "SoundON True");
  audio::PlaySound(g, Sfx::kCoin, true);
  EXPECT_TRUE(B(g.audio.Buffer(Sfx::kCoin)).playing);
}

// ---- Music.

class MusicRules : public AudioRules {
 protected:
  void SetUp() override {
    audio::SetupSound(g);
    audio::SetupMusic(g);
    music.calls.clear();
  }
};

TEST_F(MusicRules, PlayMusicLoadsPlaysOnceFromTheStartAtFullVolume) {
  audio::PlayMusic(g, "theme.mid");
  EXPECT_EQ(music.loaded, "MThd-theme");
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(music.position, 0);
  EXPECT_EQ(music.volume, 1000);  // volume 100: +10 dB
  EXPECT_EQ(g.audio.MusicFile, "theme.mid");
  // The next piece stops the one playing first.
  music.calls.clear();
  audio::PlayMusic(g, "town.mid");
  EXPECT_EQ(music.calls.front(), "stop");
  EXPECT_EQ(music.loaded, "MThd-town");
}

TEST_F(MusicRules, AMissingPieceIsSilentAndLeavesThePreviousOneStopped) {
  audio::PlayMusic(g, "theme.mid");
  audio::PlayMusic(g, "nosuch.mid");
  EXPECT_FALSE(music.playing);
  EXPECT_EQ(music.loaded, "MThd-theme");
  EXPECT_EQ(g.audio.MusicFile, "theme.mid");
  EXPECT_TRUE(Notices().empty());
  // An empty name only stops.
  audio::PlayMusic(g, "theme.mid");
  audio::PlayMusic(g, "");
  EXPECT_FALSE(music.playing);
}

TEST_F(MusicRules, VolumeIsFortyHundredthsOfADecibelPerStep) {
  struct Case {
    int32_t v;
    int32_t hundredths_db;
  };
  for (Case c : {Case{0, -3000}, Case{50, -1000}, Case{75, 0}, Case{100, 1000}}) {
    audio::SetMusicVolume(g, c.v);
    EXPECT_EQ(music.volume, c.hundredths_db) << c.v;
  }
  for (int32_t bad : {150, 101, -1, INT32_MIN}) {
    audio::SetMusicVolume(g, bad);
    EXPECT_EQ(music.volume, 1000) << bad;
  }
}

TEST_F(MusicRules, StopMusicTurnsTheVolumeDownThenStops) {
  audio::PlayMusic(g, "theme.mid");
  music.calls.clear();
  audio::StopMusic(g);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"volume -3000", "stop"}));
  EXPECT_FALSE(music.playing);
}

TEST_F(MusicRules, OffAndOnResumesJustAfterWhereItWas) {
  audio::PlayMusic(g, "theme.mid");
  music.position = 5000;
  audio::MusicOff(g);
  EXPECT_FALSE(music.playing);
  EXPECT_EQ(g.audio.MusicPosition, 5000);
  music.calls.clear();
  audio::MusicOn(g);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"play 5001"}));  // the volume stays as it was
  EXPECT_TRUE(music.playing);
  // Off while nothing plays remembers nothing new.
  music.playing = false;
  music.position = 9000;
  audio::MusicOff(g);
  EXPECT_EQ(g.audio.MusicPosition, 5000);
}

TEST_F(MusicRules, WithMusicOffAGameStartsSilentAndOnResumesTheTitleMusic) {
  audio::PlayMusic(g, "theme.mid");
  music.position = 1234;
  g.audio.MusicON = false;  // the options' MUSIC item
  audio::MusicOff(g);
  audio::StopMusic(g);  // START
  audio::PlayMusic(g, "town.mid");
  EXPECT_FALSE(music.playing);
  EXPECT_EQ(music.loaded, "MThd-theme");
  g.audio.MusicON = true;
  audio::MusicOn(g);
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(music.loaded, "MThd-theme");
  EXPECT_EQ(music.position, 1235);
  EXPECT_EQ(music.volume, -3000);  // StopMusic's volume stays
}

TEST_F(MusicRules, OnBeforeAnyPieceAndANewPieceForgetsThePosition) {
  audio::MusicOn(g);
  EXPECT_TRUE(music.calls.empty());
  audio::PlayMusic(g, "theme.mid");
  music.position = 700;
  audio::MusicOff(g);
  audio::PlayMusic(g, "town.mid");
  music.playing = false;  // town ends
  audio::MusicOn(g);
  EXPECT_EQ(music.position, 1);  // town from its start, not from theme's place
}

}  // namespace
