#pragma once
// Paths as the game stores and shows them (backslash-separated; the file
// layer translates them), and the one rule for a file name typed or read
// from outside: the browser's name box, the console's names and the map
// files' door and pipe targets all go by it.
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The game's folder separator.
inline constexpr char kSeparator = '\\';

// A name in a folder: folder + "\" + name, with one separator between
// them however the folder ends. An empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// A character a file name may hold: printable, and none of
// " * / : < > @ \ | (separators, wildcards, the map target's colon) nor DEL.
bool FileNameChar(char c);
// A file name without a folder: not empty, not "." or "..", and only
// FileNameChars. Nothing joined to a folder through this rule leaves it.
bool PlainFileName(std::string_view name);
// The most characters the name box of the file browser holds.
inline constexpr size_t kMaxTypedFileName = 32;

}  // namespace base
