#pragma once
// The session: what a game or an editing run has gathered since it began.
// Lives, coins, the mode, the maps visited and the prizes taken in them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/levels.h"

struct Game;

namespace game {

// A prize box whose mushroom was taken, remembered per visited map.
struct TakenPrize {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Map = 0;  // index in UsedMaps
};

// The visit to the level being played, since it was entered: what the
// level-clear picture tells of it when it is left through its exit. Maps
// that are no level (a cellar under one) count for the level they were
// entered from.
struct LevelVisit {
  std::string level;        // the level's map in the levels table; "" for none
  int16_t coins_at_start = 0;
  int32_t deaths = 0;       // deaths (each takes a life while there are lives)
  int64_t played_ms = 0;    // game time played (not paused)
};

struct SessionState {
  bool OverMap = false;
  bool EditMode = false;
  // The map being edited is being played (EditMode is off meanwhile): Esc
  // goes back to the editor as it was when the test began.
  bool TestPlay = false;
  int16_t nLives = 0;  // 3 when a game or the editor starts
  int16_t nCoins = 0;
  std::vector<std::string> UsedMaps{std::string()};
  int16_t ThisUsedMap = 0;
  std::vector<TakenPrize> TakenPrizes{TakenPrize{}};

  // The journey: the levels table, the levels finished (their maps, in the
  // order first finished), the visit to the map being played, and the form
  // the player takes into the next level entered from the world map (a
  // dude kind; -1: the form it has).
  std::vector<Level> Levels;
  std::vector<std::string> Finished;
  LevelVisit Visit;
  // The visit of the level last left through its exit (kLevelFinished).
  LevelVisit Cleared;
  int16_t LevelForm = -1;
};

// Makes the map named key (folder and file as loaded) the one being played,
// adding it to UsedMaps the first time.
void VisitMap(Game& g, const std::string& key);
// Every prize box is fresh again.
void ForgetTakenPrizes(Game& g);
// Nothing visited, no prize taken: a new game.
void ForgetVisitedMaps(Game& g);
// A death takes a life (and counts in the level's visit). With none left
// the count stays at 0: dying then changes nothing more (the player rises
// again as at any other death).
void LoseLife(Game& g);

}  // namespace game
