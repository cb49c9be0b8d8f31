#pragma once
// The session: what a game or an editing run has gathered since it began.
// Lives, coins, the mode, the maps visited and the prizes taken in them.
#include <cstdint>
#include <string>
#include <vector>

struct Game;

namespace game {

// A prize box whose mushroom was taken, remembered per visited map.
struct TakenPrize {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Map = 0;  // index in UsedMaps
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
};

// Makes the map named key (folder and file as loaded) the one being played,
// adding it to UsedMaps the first time.
void VisitMap(Game& g, const std::string& key);
// Every prize box is fresh again.
void ForgetTakenPrizes(Game& g);
// Nothing visited, no prize taken: a new game.
void ForgetVisitedMaps(Game& g);
// A death takes a life. With none left the count stays at 0: dying then
// changes nothing more (the player rises again as at any other death).
void LoseLife(Game& g);

}  // namespace game
