/*
 * Updates the session's visited maps, taken prizes and lives; ForgetVisitedMaps returns both lists
 * to their starting state of one blank entry, with ThisUsedMap at 0.
 */
#include "game/session.h"

#include <algorithm>

#include "game/game.h"

namespace game {

void VisitMap(Game& g, const std::string& key) {
  SessionState& s = g.session;
  const auto found = std::find(s.UsedMaps.begin(), s.UsedMaps.end(), key);
  if (found != s.UsedMaps.end()) {
    // A revisited map keeps its first index, so its TakenPrizes entries still match.
    s.ThisUsedMap = static_cast<int16_t>(found - s.UsedMaps.begin());
  } else {
    s.UsedMaps.push_back(key);
    s.ThisUsedMap = static_cast<int16_t>(s.UsedMaps.size() - 1);
  }
}

void ForgetTakenPrizes(Game& g) { g.session.TakenPrizes.assign(1, TakenPrize{}); }

void LoseLife(Game& g) {
  g.session.Visit.deaths += 1;
  if (g.session.nLives > 0) g.session.nLives -= 1;
}

void ForgetVisitedMaps(Game& g) {
  g.session.UsedMaps.assign(1, std::string());
  g.session.ThisUsedMap = 0;
  ForgetTakenPrizes(g);
}

}  // namespace game
