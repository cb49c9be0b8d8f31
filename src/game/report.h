#pragma once
// The simulation's one way out. The world, the actors, the player, the
// graphics and the sound never open a message box, write a console line or
// change what the keyboard drives: they report here, and the layers above
// answer through the listeners the shell installs when it makes a game.
// The front asks the shell for the game's big steps (a new game, the
// editor, the title, the end) the same way.
//
// Without a listener (a game under construction, a bare test) a report
// goes nowhere.
#include <cstdint>
#include <string>

struct Game;

namespace game {

// How long a notice stays up, in animation steps.
enum class NoticeLength : int16_t {
  kShort = 12,  // a file saved, a bad door, a texture refused
  kLong = 40,   // a broken stuff.cfg: long enough to read the line number
};

// The questions the game asks and waits for. Their texts, buttons and the
// control state that takes the answer are one list in ui/questions.
enum class Question {
  kExitEdit,       // Esc in the editor
  kQuitChanges,    // leaving the editor with unsaved changes
  kDoorChanges,    // a door into another map with unsaved changes
  kPipeChanges,    // a pipe into another map with unsaved changes
  kLoadChanges,    // loading another map with unsaved changes
  kRemoveSurface,  // removing a texture file from its slot
  kOverwrite,      // saving over a file that exists
};

// What happened, for whoever keeps state that depends on it.
enum class Event {
  kMapLoaded,     // a map replaced the current one (MapName is its file)
  kMapSaved,      // the current map was written
  kMapSizeChecked,  // the cell edges were worked out again, as after every change of the map's size
  kSlideStarted,  // the screen slide into a level began: it takes the keyboard
  kSlideEnded,    // the slide is over: the keys drive play again
  kLevelFinished, // a level was left through its exit door into the next map (session.Cleared tells of it)
};

// The game's big steps, which the shell carries out.
enum class Request {
  kStartGame,      // START: a new game on the world map
  kStartEditor,    // EDIT: the editor on its first map
  kReturnToTitle,  // back to the title and its menu
  kTestPlay,       // the editor's map played from its door "start"
  kTestPlayHere,   // the editor's map played from the cell under the pointer
  kEndTestPlay,    // back from that play to the editor as it was
  kEnd,            // the program ends after this event
  kLoadGame,       // LOAD: the kept journey on the world map
  kGoOn,           // a key on the level-clear picture: on into the next map
};

void Log(Game& g, const std::string& text);
void Notice(Game& g, const std::string& text, NoticeLength length = NoticeLength::kShort);
void Ask(Game& g, Question question);
void Announce(Game& g, Event event);
void Require(Game& g, Request request);

// Who answers. Set once by the shell when it makes a game.
struct Listeners {
  void (*log)(Game&, const std::string&) = nullptr;
  void (*notice)(Game&, const std::string&, NoticeLength) = nullptr;
  void (*ask)(Game&, Question) = nullptr;
  void (*announce)(Game&, Event) = nullptr;
  void (*require)(Game&, Request) = nullptr;
};

}  // namespace game
