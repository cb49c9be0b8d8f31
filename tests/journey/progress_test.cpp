// Progress that is kept: the progress file's form and its tolerant reading,
// what a damaged or foreign file gets (one line, and it is left alone), the
// file written at each finish and never by starting a game, LOAD with what
// was kept, and a run without a state folder keeping nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/dude_kinds.h"
#include "console/console_state.h"
#include "graphics/gfx_fixture.h"
#include "graphics/graphics.h"
#include "input/input_state.h"
#include "player/player.h"
#include "journey/journey_fixture.h"
#include "shell/journey.h"
#include "shell/shell.h"
#include "shell/shell_state.h"

namespace {

using journeytest::JourneyGame;
using shell::KeptJourney;

TEST(ProgressFile, WrittenAndReadBack) {
  KeptJourney k;
  k.finished = {"level1", "level3"};
  k.has_finish = true;
  k.lives = 7;
  k.coins = 120;
  k.form = "mallet";
  const std::string text = shell::ProgressText(k);
  EXPECT_EQ(text.substr(0, text.find('\n')), "qvk progress 1");
  KeptJourney back;
  std::string why;
  ASSERT_TRUE(shell::ParseProgress(text, back, &why)) << why;
  EXPECT_EQ(back.finished, k.finished);
  EXPECT_TRUE(back.has_finish);
  EXPECT_EQ(back.lives, 7);
  EXPECT_EQ(back.coins, 120);
  EXPECT_EQ(back.form, "mallet");

  // Nothing finished yet: the header alone, read back as nothing kept.
  ASSERT_TRUE(shell::ParseProgress(shell::ProgressText(KeptJourney{}), back, &why));
  EXPECT_TRUE(back.finished.empty());
  EXPECT_FALSE(back.has_finish);
}

TEST(ProgressFile, ReadingIsTolerantOfCommentsLineEndsAndLaterKeywords) {
  KeptJourney k;
  std::string why;
  ASSERT_TRUE(shell::ParseProgress("# written by hand\r\n\r\nqvk progress 1\r\n  finished level2 \r\nstars 3\r\n"
                                   "finished LEVEL2\r\nfinished level1\r\ncoins 4\r\n",
                                   k, &why))
      << why;
  EXPECT_EQ(k.finished, (std::vector<std::string>{"level2", "level1"}));
  EXPECT_TRUE(k.has_finish);
  EXPECT_EQ(k.coins, 4);
  EXPECT_EQ(k.lives, 3);  // not said: a new game's
  EXPECT_EQ(k.form, "small");
}

TEST(ProgressFile, AForeignOrDamagedFileIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* why;
  } const cases[] = {
      {"", "it is not a QVK progress file"},
      {"# only a comment\n", "it is not a QVK progress file"},
      {"qvk settings 1\nfinished level1\n", "it is not a QVK progress file"},
      {"qvk progress 2\nfinished level1\n", "it is not a QVK progress file"},
      {"qvk progress 1\nfinished\n", "line 2: expected: finished MAP"},
      {"qvk progress 1\nfinished a\\b\n", "line 2: expected: finished MAP"},
      {"qvk progress 1\n\nlives many\n", "line 3: expected: lives and a number from 0 to 999"},
      {"qvk progress 1\nlives 1000\n", "line 2: expected: lives and a number from 0 to 999"},
      {"qvk progress 1\ncoins -1\n", "line 2: expected: coins and a number from 0 to 32767"},
      {"qvk progress 1\nform ghost\n", "line 2: expected: form small, big, bat or mallet"},
  };
  for (const Case& c : cases) {
    KeptJourney k;
    k.lives = 42;
    std::string why;
    EXPECT_FALSE(shell::ParseProgress(c.text, k, &why)) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
    EXPECT_EQ(k.lives, 42) << "left as it was";
  }
}

class Progress : public ::testing::Test {
 protected:
  JourneyGame j;
  Game& g = j.g;
  std::string Log() const { return g.console.ConsoleHistory; }
  void Finish() {
    j.EnterLevel();
    j.TakeDoor(JourneyGame::kExit);
    shell::GoOn(g);
  }
};

TEST_F(Progress, EachFinishIsWrittenWithTheLivesCoinsAndFormAndAddedTo) {
  shell::LoadProgress(g);
  EXPECT_TRUE(g.shell.ProgressKept);
  EXPECT_EQ(j.Progress(), "") << "nothing is written before a level is finished";
  shell::StartGame(g);
  g.session.nLives = 5;
  g.session.nCoins = 17;
  j.EnterLevel();
  player::SetPlayerKind(g, actors::kBigPlayer);
  j.TakeDoor(JourneyGame::kExit);
  KeptJourney kept;
  ASSERT_TRUE(shell::ParseProgress(j.Progress(), kept, nullptr)) << j.Progress();
  EXPECT_EQ(kept.finished, std::vector<std::string>{"level"});
  EXPECT_EQ(kept.lives, 5);
  EXPECT_EQ(kept.coins, 17);
  EXPECT_EQ(kept.form, "big");

  // START is a new game: nothing finished in it, and nothing kept is lost.
  shell::GoOn(g);
  const std::string before = j.Progress();
  shell::StartGame(g);
  EXPECT_TRUE(g.session.Finished.empty());
  EXPECT_EQ(g.session.nLives, 3);
  EXPECT_EQ(j.Progress(), before);
  EXPECT_EQ(g.shell.Journey.finished, std::vector<std::string>{"level"});
  // Its finishes are added to what was kept; the lives, coins and form are
  // the last finish's.
  Finish();
  ASSERT_TRUE(shell::ParseProgress(j.Progress(), kept, nullptr));
  EXPECT_EQ(kept.finished, std::vector<std::string>{"level"});
  EXPECT_EQ(kept.lives, 3);
  EXPECT_EQ(kept.coins, 0);
  EXPECT_EQ(kept.form, "small");
}

TEST_F(Progress, LoadContinuesTheKeptJourney) {
  j.state().Write("progress", "qvk progress 1\nfinished level\nfinished elsewhere\nlives 6\ncoins 33\nform bat\n");
  shell::LoadProgress(g);
  shell::LoadGame(g);
  EXPECT_TRUE(g.session.OverMap);
  EXPECT_EQ(g.map.MapName, "overmap.qgm");
  EXPECT_EQ(g.session.Finished, (std::vector<std::string>{"level", "elsewhere"}));
  EXPECT_EQ(g.session.nLives, 6);
  EXPECT_EQ(g.session.nCoins, 33);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_EQ(g.dudes.Dude[0].Kind, actors::kSmallPlayer) << "the world map's walker";
  // The slide takes the kept form into the level behind the door.
  j.P().X = 3;
  j.P().Y = 1;
  g.map.SlideAway = world::kSlideWaiting;
  g.map.MidScreenWait = 0;
  world::SlideStep(g);
  EXPECT_EQ(g.map.MapName, "level.qgm");
  EXPECT_EQ(g.dudes.Dude[0].Kind, actors::kBatPlayer);
  EXPECT_EQ(g.session.LevelForm, -1) << "once";
}

// The world map's marks: the flag's picture over the door of each level
// finished in the journey, and over no other door.
TEST_F(Progress, AFlagStandsOverTheDoorOfEachFinishedLevelOnly) {
  j.state().Write("progress", "qvk progress 1\nfinished level\n");
  shell::LoadProgress(g);
  shell::LoadGame(g);
  g.gfx.SurfActor = gfxtest::CodedSheet(640, 576);
  world::ClampCamera(g);
  world::ComputeVisibleCells(g);
  auto drawn = [&] {
    g.display().Back().Clear(gfxtest::kBackground);
    graphics::DrawFinishedMarks(g);
    std::vector<std::pair<int, int>> at;  // the sheet's pixels drawn, where they came from
    for (int y = 0; y < g.H(); ++y)
      for (int x = 0; x < g.W(); ++x) {
        const uint16_t p = g.display().Back().Pixel(x, y);
        if (p != gfxtest::kBackground) at.emplace_back(x, y);
      }
    return at;
  };
  const auto at = drawn();
  ASSERT_EQ(at.size(), 64u * 64u) << "one whole flag";
  // Its top left pixel is the flag picture's (576, 512), beside and above
  // the entrance's cell (3, 1).
  const uint16_t corner = g.display().Back().Pixel(at.front().first, at.front().second);
  EXPECT_EQ(gfxtest::CodedX(corner), 576 & 63);
  EXPECT_EQ(gfxtest::CodedY(corner), 512 & 63);
  EXPECT_EQ(at.front().first, world::ScreenX(g, 3 * 64 + 12));
  EXPECT_EQ(at.front().second, world::ScreenY(g, 1 * 64 - 24));
  // A journey with nothing finished has no flag.
  g.session.Finished.clear();
  EXPECT_TRUE(drawn().empty());
  g.gfx.SurfActor.reset();
}

TEST_F(Progress, LoadWithNothingKeptIsANewGame) {
  shell::LoadProgress(g);
  g.session.nLives = 9;
  shell::LoadGame(g);
  EXPECT_TRUE(g.session.OverMap);
  EXPECT_TRUE(g.session.Finished.empty());
  EXPECT_EQ(g.session.nLives, 3);
  EXPECT_EQ(g.session.nCoins, 0);
  EXPECT_EQ(g.session.LevelForm, -1);
}

TEST_F(Progress, ADamagedOrForeignFileIsOneLineAndLeftAlone) {
  const std::vector<std::string> texts = {"qvk progress 1\nlives many\n", "my notes\n", std::string(100000, 'x'),
                                         "qvk progress 1\n\x01\x02\n"};
  for (const std::string& text : texts) {
    j.state().Write("progress", text);
    g.console.ConsoleHistory.clear();
    shell::LoadProgress(g);
    EXPECT_FALSE(g.shell.ProgressKept) << text;
    const std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '~'), 1) << log;
    EXPECT_NE(Log().find("progress ("), std::string::npos) << Log();
    EXPECT_NE(Log().find("it is left as it is and not written this run."), std::string::npos) << Log();
    // A finish this run changes nothing on disk, and LOAD in the same run
    // still continues the journey of this run.
    shell::StartGame(g);
    Finish();
    EXPECT_EQ(j.state().Read("progress"), text);
    shell::LoadGame(g);
    EXPECT_EQ(g.session.Finished, std::vector<std::string>{"level"});
  }
  EXPECT_NE(Log().find("Ignored "), std::string::npos);
}

TEST(ProgressWithoutAFolder, NothingIsReadOrWritten) {
  JourneyGame j(false);  // a headless run, or --no-config
  Game& g = j.g;
  j.state().Write("progress", "qvk progress 1\nfinished level\n");
  shell::LoadProgress(g);
  EXPECT_TRUE(g.shell.Journey.finished.empty());
  shell::StartGame(g);
  j.EnterLevel();
  j.TakeDoor(JourneyGame::kExit);
  EXPECT_EQ(j.state().Read("progress"), "qvk progress 1\nfinished level\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(j.state().path()), {}), 1);
  // The journey of the run is still there for LOAD.
  shell::GoOn(g);
  shell::LoadGame(g);
  EXPECT_EQ(g.session.Finished, std::vector<std::string>{"level"});
}

}  // namespace
