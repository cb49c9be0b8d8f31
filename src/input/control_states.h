#pragma once
// The screens and dialogs that take the keyboard while SuspendControl is on.
// ControlRedirectedTo holds one of these names (the console shows and takes
// them as they are); "" means the keys drive play or the editor.
#include <span>
#include <string_view>

struct Game;

namespace input {

namespace state {
inline constexpr std::string_view kNone = "";
inline constexpr std::string_view kJustStarted = "JUSTSTARTED";   // the title menu before any game
inline constexpr std::string_view kMenu = "MENU";                 // the title or pause menu
inline constexpr std::string_view kOptions = "OPTIONS";
inline constexpr std::string_view kKeyControls = "KEYCONTROLS";   // the key list
inline constexpr std::string_view kWaitForKey = "WAITFORKEY";     // capturing a new binding
inline constexpr std::string_view kSlideScreen = "SLIDESCREEN";   // the screen slide into a level
inline constexpr std::string_view kLevelClear = "LEVELCLEAR";     // the level-clear picture
inline constexpr std::string_view kTyping = "TYPING";             // an editor item text
inline constexpr std::string_view kSave = "SAVE";                 // the file browser
inline constexpr std::string_view kLoad = "LOAD";
inline constexpr std::string_view kSurfaceLoader = "SURFACELOADER";
inline constexpr std::string_view kOverview = "OVERVIEW";         // the editor's whole map at a glance (Tab)
inline constexpr std::string_view kKeyList = "KEYLIST";           // the editor's keys at a glance (?)
// Message boxes waiting for an answer (ui/questions says which question
// each one takes).
inline constexpr std::string_view kOverwrite = "OVERWRITE";
inline constexpr std::string_view kChanges = "CHANGES";
inline constexpr std::string_view kExitEdit = "EXITEDIT";
inline constexpr std::string_view kQuitChanges = "QUITCHANGES";
inline constexpr std::string_view kDoorChanges = "DOORCHANGES";
inline constexpr std::string_view kPipeChanges = "PIPECHANGES";
inline constexpr std::string_view kRemoveSurface = "REMOVESURFACE";
}  // namespace state

// Every state, "" first.
std::span<const std::string_view> ControlStates();
// True for "" and every name of the list (exact case).
bool IsControlState(std::string_view name);

// The keyboard waits in that state.
bool InState(const Game& g, std::string_view state);
// The keyboard goes to the screen or dialog of a state.
void Redirect(Game& g, std::string_view state);
// The keyboard drives play or the editor again.
void ClearControlState(Game& g);

}  // namespace input
