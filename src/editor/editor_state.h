#pragma once
// Editor state: modes, panels, brush, the file browser and the message box,
// and the background colour presets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/selection.h"
#include "editor/undo.h"
#include "platform/rect.h"

namespace editor {

using platform::Rect;

// What the file browser lists: the folder it shows, that folder's
// subfolders (full paths) and its files matching the pattern (names only),
// each list sorted by name ignoring case.
struct FolderListing {
  std::string Path;
  std::vector<std::string> Folders;
  std::vector<std::string> Files;
  std::string Pattern = "*.qgm";
};

// What a left-button drag moves (Dragon): one of the panels, which carry
// these numbers (1..4), or a scroll thumb of the file browser.
enum DragMode : int16_t {
  kDragNothing = 0,
  kDragTexturePanel = 1,
  kDragBlockPanel = 2,
  kDragLayerPanel = 3,
  kDragWorldPanel = 4,
  kDragFolderThumb = 5,
  kDragFileThumb = 6,
};

struct EditorState {
  bool SpiffyDBL = false;
  bool IsPainting = false;
  int16_t Dragon = kDragNothing;  // a DragMode
  float theLastX = 0;
  float theLastY = 0;
  float LastMClickX = 0;
  float LastMClickY = 0;
  int16_t lastBlockX = 0;
  int16_t lastBlockY = 0;

  // Brush.
  int32_t PopularTex = 0;
  int16_t PopularClip = 0;
  int16_t PopularItem = 0;
  std::string PopularInfo;
  int16_t PopularLayer = 0;

  // Panels and layer visibility.
  bool TexWindowOn = false;
  bool BlockWindowOn = false;
  bool LayerWindowOn = false;
  bool WorldWindowOn = false;
  bool HideNotes = true;
  int16_t TexPage = 0;
  Rect TexWindowRect{};
  Rect BlockWindowRect{};
  Rect LayerWindowRect{};
  Rect WorldWindowRect{};

  // File browser.
  bool SaveWindowOn = false;
  bool LoadWindowOn = false;
  bool SurfaceLoaderOn = false;
  std::string fName;
  bool NameFocus = false;
  int16_t FolderRow = -1;
  int16_t FileRow = -1;
  int16_t FolderOffset = 0;
  int16_t FileOffset = 0;
  std::string QGMPath;
  std::string BMPPath;
  Rect FileWindowRect{};
  FolderListing Listing;
  // The scroll thumbs of the folder and file lists (placed from the offsets
  // each frame, except the one being dragged).
  Rect FolderThumb{};
  Rect FileThumb{};

  // Undo and redo of the editor's changes to the map.
  UndoHistory Undo;

  // The selected cells, the clipboard and the paste preview.
  SelectionState Selection;
};

}  // namespace editor
