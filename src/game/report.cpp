/*
 * Hands each report to the matching function in g.listeners; a listener left null drops the
 * report, so reports made before the shell installs listeners go nowhere.
 */
#include "game/report.h"

#include "game/game.h"

namespace game {

void Log(Game& g, const std::string& text) {
  if (g.listeners.log) g.listeners.log(g, text);
}

void Notice(Game& g, const std::string& text, NoticeLength length) {
  if (g.listeners.notice) g.listeners.notice(g, text, length);
}

void Ask(Game& g, Question question) {
  if (g.listeners.ask) g.listeners.ask(g, question);
}

void Announce(Game& g, Event event) {
  if (g.listeners.announce) g.listeners.announce(g, event);
}

void Require(Game& g, Request request) {
  if (g.listeners.require) g.listeners.require(g, request);
}

}  // namespace game
