#pragma once
// What the player chose, kept between runs: the settings file (key
// bindings, sound, music, the window) in the configuration folder and the
// console's remembered lines in the state folder. Both folders come from the
// platform; without them everything starts from its defaults and nothing is
// written.
#include <string>
#include <string_view>

struct Game;

namespace shell {

// Reads the settings file and the console memory file when the folders are
// set. A missing file leaves the defaults; a file too big, binary or not
// readable is ignored (and left alone) with one console line; a malformed
// settings line is skipped with one console line naming it.
void LoadKeptState(Game& g);
// Writes either file again when what it holds changed (atomically). Called
// after every frame and at the end.
void SaveKeptState(Game& g);

// One kept file of a folder ("" = none: nothing is read or written), as the
// settings and the console memory are kept; the progress file uses them too.
// Read: false when there is nothing to use; a file that cannot be used (too
// big, binary, unreadable) is said in one console line and *keep cleared,
// so that it is left alone. Write: only when keep is set and the text
// differs from saved, atomically; a failure is said once and clears keep.
bool ReadKeptFile(Game& g, const std::string& folder, const char* name, std::string& text, bool* keep);
void WriteKeptFile(Game& g, const std::string& folder, const char* name, const std::string& text, std::string& saved,
                   bool& keep);
// A kept file read but not usable (its own reader says why): one console
// line, and it is left alone (*keep cleared).
void IgnoreKeptFile(Game& g, const std::string& folder, const char* name, const std::string& why, bool* keep);

// The settings file's text for the game's current choices.
std::string SettingsText(const Game& g);
// Applies a settings file's text; malformed lines are skipped with a console
// line. Returns the number of lines skipped.
int ApplySettingsText(Game& g, std::string_view text);

}  // namespace shell
