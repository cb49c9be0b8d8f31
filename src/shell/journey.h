#pragma once
// The player's journey: the progress kept between runs, LOAD, the moment at
// the end of a level (the level-clear picture with its jingle) and the
// journey's pictures over the game's own (the world map's flags and label,
// the word on how to rise after a death).
//
// The progress file, $XDG_STATE_HOME/qvk/progress, written whenever a level
// is finished (never by starting a game: progress is only added to):
//   qvk progress 1        the first line, naming the file and its form
//   finished MAP          a level finished (its map in the levels table)
//   lives N               at the last finish: lives (0..999),
//   coins N               coins (0..32767)
//   form FORM             and form: small, big, bat or mallet
// '#' starts a comment line; blank lines are skipped, and so are lines of a
// keyword this game does not know (a later game's). Any other first line,
// or a known keyword with a bad value, is a file this game does not use: one
// console line, and it is left alone (not written over this run).
#include <string>
#include <string_view>

#include "shell/shell_state.h"

struct Game;

namespace shell {

// The progress file's text, and its reading: false (with the reason) for a
// file that is foreign or damaged.
std::string ProgressText(const KeptJourney& journey);
bool ParseProgress(std::string_view text, KeptJourney& out, std::string* why);

// Reads the progress file from the state folder at start-up (none, or a
// headless run's: nothing is read, and nothing will be written).
void LoadProgress(Game& g);

// A level was left through its exit (Event::kLevelFinished): it is marked
// finished for this journey and kept with the lives, coins and form, and the
// level-clear picture comes up over the next map, paused, with its jingle.
void OnLevelFinished(Game& g);
// Once a frame: the picture's time; after kLevelClearMs it goes on by itself.
void JourneyStep(Game& g);
// The picture is over (a key, or its time): the next map plays, with the
// level's music from its start.
void GoOn(Game& g);
// LOAD: a game on the world map with the kept journey's marks, lives, coins
// and form (the form is taken into the next level entered). With nothing
// kept it is a new game, as START is.
void LoadGame(Game& g);

// Drawing: under the dudes (the world map's flags), and over everything
// but the console (the world map's label, the word on rising after a
// death, the level-clear picture).
void DrawJourneyUnder(Game& g);
void DrawJourneyOver(Game& g);
// What a dead player is told, where the HUD shows (not on the world map or
// under the menu): "PRESS " and the name of the key bound to Up, or that Up
// has no key; "" while the player lives.
std::string RiseHint(const Game& g);

// How long the level-clear picture stays up without a key.
constexpr int64_t kLevelClearMs = 2200;

}  // namespace shell
