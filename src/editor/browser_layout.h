#pragma once
// The file browser's controls, placed from its window rectangle, and the
// scroll thumbs. Shared by the browser's handlers and its drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

struct Game;

namespace editor {

// Visible rows of each list, and the height of a row.
constexpr int32_t kListRows = 10;
constexpr int32_t kRowPixels = 18;
// The track between a list's arrows.
constexpr int32_t kTrackPixels = 144;

struct BrowserRects {
  platform::Rect folders, files, name, ok, cancel;
  platform::Rect folderUp, folderDown, fileUp, fileDown;
  platform::Rect parent, home, preview;
  // Switches between the game's folders and the maker's own (shown only in
  // a run that has one).
  platform::Rect roots;
};
BrowserRects BrowserLayout(const Game& g);

// Places the thumbs from the lists' lengths and offsets; the one being
// dragged stays where the pointer put it.
void PlaceThumbs(Game& g);

// The last component of a path ("\a\b" -> "b").
std::string LastComponent(const std::string& path);
// The folder as the browser's caption shows it: inside the maker's folder,
// its name and the part after it; inside the application folder, "..." and
// the part after it; elsewhere the whole path.
std::string ShownFolder(Game& g);

// What the maker's own folder is called on the screen.
inline constexpr const char* kMakerFolderName = "My maps";
// The caption of the switch between the two roots: where it leads.
std::string RootsCaption(Game& g);

}  // namespace editor
