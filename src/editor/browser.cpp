// The file browser: saving and loading maps and loading texture bitmaps.
// It lists one folder at a time (its subfolders and the files matching the
// mode's pattern) and keeps the folder, offsets and selection between
// openings. A name typed or chosen here only ever names a file in the
// folder shown: names holding a path separator are refused, and saving
// always writes a ".qgm" file.
//
// It has two roots: the application folder with the game's own maps, and
// the maker's own folder (game::MakerFolder, "My maps") when the run has
// one. The parent button stops at the root it is in, a button switches
// between them, and a save goes into the maker's folder unless the maker
// chose a folder that can be written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/numeric.h"
#include "editor/browser_layout.h"
#include "editor/editor.h"
#include "game/game.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "game/folders.h"
#include "ui/ui.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input.h"
#include "platform/keymap.h"
#include "platform/text_encoding.h"
#include "world/world.h"
#include "base/paths.h"

namespace editor {
namespace {

using namespace platform::vk;
using platform::Rect;


bool BrowserOpen(const EditorState& e) { return e.SaveWindowOn || e.LoadWindowOn || e.SurfaceLoaderOn; }

void HandBack(Game& g) {
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
}

bool EndsWithIgnoringCase(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         platform::Cp1252EqualsIgnoreCase(std::string_view(s).substr(s.size() - suffix.size()), suffix);
}

bool ContainsIgnoringCase(const std::string& s, std::string_view part) {
  for (size_t i = 0; i + part.size() <= s.size(); ++i)
    if (platform::Cp1252EqualsIgnoreCase(std::string_view(s).substr(i, part.size()), part)) return true;
  return false;
}

// The entry a visible row shows, or nullptr when the row shows none.
const std::string* Entry(const std::vector<std::string>& list, int16_t row, int16_t offset) {
  if (row < 0 || row >= kListRows || offset < 0) return nullptr;
  const size_t i = static_cast<size_t>(row) + static_cast<size_t>(offset);
  return i < list.size() ? &list[i] : nullptr;
}

// A selected row whose entry has gone (another folder, another pattern, or
// the folder changed on disk) is no longer selected.
void DropVanishedRows(EditorState& e) {
  if (e.FolderRow >= 0 && !Entry(e.Listing.Folders, e.FolderRow, e.FolderOffset)) e.FolderRow = -1;
  if (e.FileRow >= 0 && !Entry(e.Listing.Files, e.FileRow, e.FileOffset)) e.FileRow = -1;
}

// A list whose remaining entries from the offset fit into the window is
// shown from its start.
void FitOffset(int16_t& offset, size_t count) {
  if (offset < 0 || static_cast<int64_t>(count) - 1 < int64_t{offset} + kListRows) offset = 0;
}

void Relist(Game& g) {
  EditorState& e = g.editor;
  FolderListing& l = e.Listing;
  l.Folders = g.files().ListFolders(l.Path);
  l.Files = g.files().ListFiles(l.Path, l.Pattern);
  DropVanishedRows(e);
}

void ShowFolder(Game& g, const std::string& path) {
  g.editor.Listing.Path = g.files().FullPath(path);
  Relist(g);
}

int16_t FirstFolderRow(const EditorState& e) { return e.Listing.Folders.empty() ? -1 : 0; }

// Backspace without the name box's focus: one folder up, also above the
// application folder.
void GoToParent(Game& g) {
  EditorState& e = g.editor;
  ShowFolder(g, base::JoinPath(e.Listing.Path, ".."));
  FitOffset(e.FolderOffset, e.Listing.Folders.size());
  FitOffset(e.FileOffset, e.Listing.Files.size());
  e.FileRow = -1;
  e.FolderRow = FirstFolderRow(e);
}

// The root a folder lies in, "" when neither holds it.
std::string RootOf(Game& g, const std::string& path) { return g.files().RootOf(path); }

bool InMakerFolder(Game& g, const std::string& path) { return game::InMakerFolder(g, path); }

// The parent button: one folder up, but never out of the root the browser
// is in (nor anywhere from outside both).
void ParentButton(Game& g) {
  EditorState& e = g.editor;
  const std::string root = RootOf(g, e.Listing.Path);
  if (root.empty() || g.files().FullPath(e.Listing.Path) == root) {
    ui::ShowNotice(g, InMakerFolder(g, e.Listing.Path) ? "Can't exit My maps." : "Can't exit game directory.");
    return;
  }
  GoToParent(g);
  e.FolderOffset = 0;
  e.FileOffset = 0;
  e.FolderRow = -1;
}

// A folder shown from its top, nothing selected in the file list.
void ShowFromTop(Game& g, const std::string& path) {
  EditorState& e = g.editor;
  ShowFolder(g, path);
  e.FileRow = -1;
  e.FolderOffset = 0;
  e.FileOffset = 0;
  e.FolderRow = FirstFolderRow(e);
}

// The switch between the roots: from the maker's folder to the game's
// content (its maps and sheets), from anywhere else to the maker's folder,
// which is shown (empty) before the first save has made it.
void SwitchRoots(Game& g) {
  const std::string maker = game::MakerFolder(g);
  if (maker.empty()) return;
  ShowFromTop(g, InMakerFolder(g, g.editor.Listing.Path) ? game::ContentFolder(g) : maker);
}

void NoSuchFile(Game& g) { ui::ShowNotice(g, "File does not exist."); }

// The name in the box as the mode uses it: without its ending, then with
// the mode's own.
std::string NameForSave(std::string name) {
  if (name.size() > 4 && EndsWithIgnoringCase(name, ".qgm")) {
    name.resize(name.size() - 4);
  } else if (const size_t dot = name.find('.'); dot != std::string::npos) {
    name.resize(dot);
  }
  if (name.empty()) name = "untitled";
  return name + ".qgm";
}

std::string NameWithEnding(std::string name, std::string_view ending) {
  if (name.size() > 4 && EndsWithIgnoringCase(name, ending)) name.resize(name.size() - ending.size());
  return name + std::string(ending);
}

bool AcceptName(Game& g, const std::string& name) {
  if (base::PlainFileName(name)) return true;
  ui::ShowNotice(g, "Not a file name.");
  return false;
}

void SaveAction(Game& g) {
  EditorState& e = g.editor;
  const std::string name = NameForSave(e.fName);
  if (!AcceptName(g, name)) return;
  e.fName = name;
  g.files().SetCurrentFolder(e.Listing.Path);
  if (g.files().FileExists(base::JoinPath(e.Listing.Path, name))) {
    ui::Ask(g, game::Question::kOverwrite);
    return;
  }
  SaveFromBrowser(g, false);
}

void LoadAction(Game& g) {
  EditorState& e = g.editor;
  const std::string name = NameWithEnding(e.fName, ".qgm");
  if (!AcceptName(g, name)) return;
  e.fName = name;
  const std::string folder = e.Listing.Path;
  g.files().SetCurrentFolder(folder);
  if (!g.files().FileExists(base::JoinPath(folder, name))) {
    NoSuchFile(g);
    return;
  }
  world::LoadMap(g, folder, name, "");
  e.QGMPath = folder;
  HandBack(g);
  e.SaveWindowOn = false;
  e.LoadWindowOn = false;
  g.input.DoAfterSave = 0;
}

// A texture is named by its path inside the application folder or the
// maker's (game::TextureNameOf); a bitmap elsewhere cannot be named so and
// is not added.
void TextureAction(Game& g) {
  EditorState& e = g.editor;
  const std::string name = NameWithEnding(e.fName, ".bmp");
  if (!AcceptName(g, name)) return;
  e.fName = name;
  const std::string folder = e.Listing.Path;
  platform::Files& files = g.files();
  files.SetCurrentFolder(folder);
  const std::string path = files.FullPath(base::JoinPath(folder, name));
  if (!files.FileExists(path)) {
    NoSuchFile(g);
    return;
  }
  int16_t slot = -1;
  if (const std::string stored = game::TextureNameOf(g, path); !stored.empty()) {
    const auto before = g.gfx.TexFileName;
    slot = graphics::AddTexture(g, stored, -1);
    if (slot >= 0 && slot < graphics::kTextureSlots) TextureSlotChanged(g, slot, before[static_cast<size_t>(slot)]);
  }
  graphics::LoadStuffConfig(g);
  e.BMPPath = folder;
  e.TexPage = 0;
  if (slot < 0) {
    g.gfx.TexFile = 0;
    ui::ShowNotice(g, "Error loading bitmap.");
  } else {
    g.gfx.TexFile = slot;
  }
  const bool no_ask = g.input.NoAskExitEdit;
  CloseBrowser(g);
  g.input.NoAskExitEdit = no_ask;
}

void Enter(Game& g) {
  EditorState& e = g.editor;
  FolderListing& l = e.Listing;
  if (e.FolderRow >= 0) {
    const std::string* folder = Entry(l.Folders, e.FolderRow, e.FolderOffset);
    if (!folder) {
      e.FolderRow = -1;
      return;
    }
    ShowFolder(g, *folder);
    e.FolderRow = FirstFolderRow(e);
    e.FolderOffset = 0;
    e.FileOffset = 0;
    DropVanishedRows(e);
    return;
  }
  if (e.FileRow >= 0) {
    const std::string* file = Entry(l.Files, e.FileRow, e.FileOffset);
    e.FileRow = -1;
    if (!file) return;
    e.fName = *file;
    e.NameFocus = true;
    graphics::LoadPreview(g, base::JoinPath(l.Path, e.fName));
    return;
  }
  if (e.SaveWindowOn) {
    SaveAction(g);
  } else if (e.LoadWindowOn) {
    LoadAction(g);
  } else if (e.SurfaceLoaderOn) {
    TextureAction(g);
  }
}

// The arrow keys move a selected row; the list scrolls at its edges.
void RowUp(int16_t& row, int16_t& offset) {
  if (row > 0) {
    row -= 1;
  } else if (offset > 0) {
    offset -= 1;
  }
}

void RowDown(int16_t& row, int16_t& offset, size_t count) {
  const int64_t last = static_cast<int64_t>(count) - 1;
  if (int64_t{row} + offset >= last) return;
  if (row < kListRows - 1) {
    row += 1;
  } else if (int64_t{offset} + kListRows - 1 < last) {
    offset += 1;
  }
}

// Type-ahead in the file list: the next file whose name starts with the
// key's letter, wrapping round to the top.
void TypeAhead(EditorState& e, int16_t key_code) {
  const std::vector<std::string>& files = e.Listing.Files;
  const int16_t code = key_code >= 97 && key_code <= 122 ? static_cast<int16_t>(key_code - 32) : key_code;
  const auto starts = [&](size_t i) {
    return static_cast<uint8_t>(platform::Cp1252Upper(files[i][0])) == static_cast<uint16_t>(code);
  };
  const size_t selected = static_cast<size_t>(e.FileRow) + static_cast<size_t>(e.FileOffset);
  for (size_t i = selected + 1; i < files.size(); ++i) {
    if (!starts(i)) continue;
    if (i - static_cast<size_t>(e.FileOffset) > kListRows - 1) {
      e.FileRow = kListRows - 1;
      e.FileOffset = static_cast<int16_t>(i - (kListRows - 1));
    } else {
      e.FileRow = static_cast<int16_t>(i - static_cast<size_t>(e.FileOffset));
    }
    return;
  }
  for (size_t i = 0; i < selected; ++i) {
    if (!starts(i)) continue;
    if (i < static_cast<size_t>(e.FileOffset)) {
      e.FileOffset = static_cast<int16_t>(i);
      e.FileRow = 0;
    } else {
      e.FileRow = static_cast<int16_t>(i - static_cast<size_t>(e.FileOffset));
    }
    return;
  }
}

// The scroll arrows move the list by one entry; a selected row moves with
// its entry and is dropped when it leaves the window.
void ScrollUp(int16_t& row, int16_t& offset) {
  if (offset <= 0) return;
  offset -= 1;
  if (row >= 0) row = row + 1 > kListRows - 1 ? -1 : static_cast<int16_t>(row + 1);
}

void ScrollDown(int16_t& row, int16_t& offset, size_t count) {
  if (int64_t{offset} + kListRows - 1 >= static_cast<int64_t>(count) - 1) return;
  offset += 1;
  if (row >= 0) row = static_cast<int16_t>(row - 1);
}

// The visible row under a point of a list, or -1 when it shows no entry.
int16_t RowAt(const Rect& list, float y, const std::vector<std::string>& entries, int16_t offset) {
  const int64_t row = static_cast<int64_t>((double{y} - list.Top) / kRowPixels);
  if (row < 0 || row >= kListRows) return -1;
  return Entry(entries, static_cast<int16_t>(row), offset) ? static_cast<int16_t>(row) : -1;
}

int32_t ThumbHeight(size_t count) {
  if (count == 0) return kTrackPixels;
  // Very long lists still get a thumb that can be taken hold of.
  return static_cast<int32_t>(std::clamp<size_t>(1440 / count, 8, kTrackPixels));
}

Rect ThumbFor(size_t count, int16_t offset, const Rect& up, const Rect& down) {
  const int32_t h = ThumbHeight(count);
  int64_t top = up.Top + kRowPixels;
  if (count >= 6) {
    top = base::Nearest(static_cast<double>(offset) / static_cast<double>(count - 5) * (kTrackPixels - h / 2.0) +
                        up.Top + kRowPixels);
  }
  top = std::clamp<int64_t>(top, up.Bottom + 2, std::max<int64_t>(up.Bottom + 2, down.Top - 2 - h));
  return Rect{up.Left + 1, static_cast<int32_t>(top), up.Right - 1, static_cast<int32_t>(top + h)};
}

}  // namespace

BrowserRects BrowserLayout(const Game& g) {
  const Rect w = g.editor.FileWindowRect;
  const int32_t fl = w.Left, ft = w.Top;
  BrowserRects r;
  r.folders = {fl + 8, ft + 60, fl + 178, ft + 240};
  r.files = {fl + 204, ft + 60, fl + 374, ft + 240};
  r.name = {fl + 8, ft + 268, fl + 276, ft + 292};
  r.ok = {fl + 284, ft + 268, fl + 334, ft + 292};
  r.cancel = {fl + 342, ft + 268, fl + 392, ft + 292};
  r.folderUp = {fl + 181, ft + 60, fl + 197, ft + 76};
  r.folderDown = {fl + 181, ft + 224, fl + 197, ft + 240};
  r.fileUp = {fl + 377, ft + 60, fl + 393, ft + 76};
  r.fileDown = {fl + 377, ft + 224, fl + 393, ft + 240};
  r.parent = {fl + 370, ft + 20, fl + 386, ft + 36};
  r.home = {fl + 350, ft + 20, fl + 366, ft + 36};
  r.preview = {fl + 404, ft + 77, fl + 532, ft + 223};
  r.roots = {fl + 300, ft + 37, fl + 393, ft + 56};
  return r;
}

void PlaceThumbs(Game& g) {
  EditorState& e = g.editor;
  const BrowserRects r = BrowserLayout(g);
  if (e.Dragon != kDragFolderThumb)
    e.FolderThumb = ThumbFor(e.Listing.Folders.size(), e.FolderOffset, r.folderUp, r.folderDown);
  if (e.Dragon != kDragFileThumb) e.FileThumb = ThumbFor(e.Listing.Files.size(), e.FileOffset, r.fileUp, r.fileDown);
}

std::string LastComponent(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ShownFolder(Game& g) {
  const std::string& path = g.editor.Listing.Path;
  const platform::Files& files = g.files();
  const std::string root = files.RootOf(path);
  if (!root.empty() && root == files.MakerPath())
    return kMakerFolderName + path.substr(std::min(path.size(), root.size()));
  if (files.IsInside(path, files.AppPath())) return "..." + path.substr(std::min(path.size(), files.AppPath().size()));
  return path;
}

std::string RootsCaption(Game& g) {
  if (InMakerFolder(g, g.editor.Listing.Path)) return g.editor.SurfaceLoaderOn ? "Game art" : "Game maps";
  return kMakerFolderName;
}

void OpenBrowser(Game& g, BrowserMode mode) {
  EditorState& e = g.editor;
  platform::Files& files = g.files();
  g.input.SuspendControl = true;
  const bool maps = mode != BrowserMode::kSurfaceLoader;
  switch (mode) {
    case BrowserMode::kSave:
      g.input.ControlRedirectedTo = std::string(input::state::kSave);
      e.SaveWindowOn = true;
      break;
    case BrowserMode::kLoad:
      g.input.ControlRedirectedTo = std::string(input::state::kLoad);
      e.LoadWindowOn = true;
      break;
    case BrowserMode::kSurfaceLoader:
      g.input.ControlRedirectedTo = std::string(input::state::kSurfaceLoader);
      e.SurfaceLoaderOn = true;
      break;
  }
  // The folder of the last map (or texture) taken through the browser; a
  // folder that has gone since gives way to the current one. With a
  // folder of the maker's own, a map is saved there unless the maker took
  // a folder that can be written, and the first load looks there too once
  // it has been made: the game's folder is the game's (in a build folder
  // full of its build, installed not writable at all).
  const std::string& kept = maps ? e.QGMPath : e.BMPPath;
  std::string folder = kept.empty() ? files.CurrentFolder() : kept;
  if (!files.FolderExists(folder)) folder = files.CurrentFolder();
  const std::string maker = game::MakerFolder(g);
  if (!maker.empty()) {
    if (mode == BrowserMode::kSave && (kept.empty() || !files.CanWriteIn(folder))) folder = maker;
    if (mode == BrowserMode::kLoad && kept.empty() && files.FolderExists(maker)) folder = maker;
  }
  e.Listing.Pattern = maps ? "*.qgm" : "*.bmp";
  if (maps && ContainsIgnoringCase(e.fName, ".bmp")) e.fName = g.map.MapName;
  if (!maps && ContainsIgnoringCase(e.fName, ".qgm")) e.fName.clear();
  ShowFolder(g, folder);
  FitOffset(e.FolderOffset, e.Listing.Folders.size());
  FitOffset(e.FileOffset, e.Listing.Files.size());
  DropVanishedRows(e);
}

void BrowserKey(Game& g, int16_t key_code) {
  EditorState& e = g.editor;
  DropVanishedRows(e);
  if (key_code == kEnter) {
    Enter(g);
  } else if (key_code == kEsc) {
    CloseBrowser(g);
  } else if (key_code == g.input.MSave && e.SaveWindowOn) {
    HandBack(g);
    e.SaveWindowOn = false;
    g.input.NoAskExitEdit = false;
    g.input.DoAfterSave = 0;
  } else if (key_code == g.input.MLoad && e.LoadWindowOn) {
    HandBack(g);
    e.LoadWindowOn = false;
    g.input.DoAfterSave = 0;
  } else if (key_code == kUp) {
    if (e.FileRow >= 0) {
      RowUp(e.FileRow, e.FileOffset);
    } else if (e.FolderRow >= 0) {
      RowUp(e.FolderRow, e.FolderOffset);
    }
  } else if (key_code == kDown) {
    if (e.FileRow >= 0) {
      RowDown(e.FileRow, e.FileOffset, e.Listing.Files.size());
    } else if (e.FolderRow >= 0) {
      RowDown(e.FolderRow, e.FolderOffset, e.Listing.Folders.size());
    }
  } else if (key_code == kTab) {
    SwitchRoots(g);
  } else if (!e.NameFocus && e.FileRow >= 0) {
    TypeAhead(e, key_code);
  }
}

void CloseBrowser(Game& g) {
  EditorState& e = g.editor;
  HandBack(g);
  e.SaveWindowOn = false;
  e.LoadWindowOn = false;
  e.SurfaceLoaderOn = false;
  g.gfx.PreviewOn = false;
  g.input.NoAskExitEdit = false;
  // Nothing was saved: a key waiting for a save must not be sent by a
  // later one.
  g.input.DoAfterSave = 0;
}

std::string BrowserFolder(Game& g) {
  const EditorState& e = g.editor;
  if (!e.Listing.Path.empty()) return e.Listing.Path;
  return e.QGMPath.empty() ? g.files().CurrentFolder() : e.QGMPath;
}

bool SaveFromBrowser(Game& g, bool overwriting) {
  EditorState& e = g.editor;
  const std::string folder = BrowserFolder(g);
  // Only maps are written here, whatever the box was given meanwhile.
  if (!AcceptName(g, e.fName)) return false;
  if (!EndsWithIgnoringCase(e.fName, ".qgm")) {
    ui::ShowNotice(g, "Not a file name.");
    return false;
  }
  // The maker's folder is made by the first save into it (only that folder
  // tree is ever made here).
  if (InMakerFolder(g, folder) && !g.files().FolderExists(folder)) {
    std::string why;
    if (!g.files().MakeFolders(folder, &why)) {
      game::Log(g, "Save failed: " + why);
      ui::ShowNotice(g, "Save failed: " + why);
      return false;
    }
  }
  if (!world::SaveMap(g, folder, e.fName)) return false;
  e.QGMPath = folder;
  const int16_t waiting = g.input.DoAfterSave;
  if (overwriting) {
    CloseBrowser(g);
  } else {
    HandBack(g);
    e.SaveWindowOn = false;
    e.LoadWindowOn = false;
  }
  g.input.DoAfterSave = waiting;
  input::SendAfterSave(g);
  return true;
}

void TypeFileNameChar(Game& g, int16_t character) {
  EditorState& e = g.editor;
  if (character == kBackspace) {
    if (e.NameFocus) {
      if (!e.fName.empty()) e.fName.pop_back();
    } else {
      GoToParent(g);
    }
    return;
  }
  // Only what a file name may hold is typed.
  if (character < 0 || character > 255 || !base::FileNameChar(static_cast<char>(character))) return;
  if (e.NameFocus && e.fName.size() < base::kMaxTypedFileName) e.fName.push_back(static_cast<char>(character));
}

void BrowserMouseDown(Game& g, int16_t, int16_t, float x, float y) {
  EditorState& e = g.editor;
  if (!BrowserOpen(e)) return;
  DropVanishedRows(e);
  PlaceThumbs(g);
  const BrowserRects r = BrowserLayout(g);
  const FolderListing& l = e.Listing;
  const auto in = [&](const Rect& rect) { return graphics::PointInRect(x, y, rect); };

  if (in(e.FileThumb)) {
    e.Dragon = kDragFileThumb;
  } else if (in(e.FolderThumb)) {
    e.Dragon = kDragFolderThumb;
  } else if (in(r.cancel)) {
    CloseBrowser(g);
  } else if (in(r.parent)) {
    ParentButton(g);
  } else if (in(r.home)) {
    ShowFromTop(g, g.files().AppPath());
  } else if (!game::MakerFolder(g).empty() && in(r.roots)) {
    SwitchRoots(g);
  } else if (in(r.files)) {
    const int16_t row = RowAt(r.files, y, l.Files, e.FileOffset);
    if (row < 0) return;
    e.FileRow = row;
    e.FolderRow = -1;
    e.NameFocus = false;
    e.fName = *Entry(l.Files, row, e.FileOffset);
    graphics::LoadPreview(g, base::JoinPath(l.Path, e.fName));
    if (e.SpiffyDBL) BrowserKey(g, kEnter);
  } else if (in(r.folders)) {
    const int16_t row = RowAt(r.folders, y, l.Folders, e.FolderOffset);
    if (row < 0) return;
    e.FolderRow = row;
    e.FileRow = -1;
    e.NameFocus = false;
    if (e.SpiffyDBL) BrowserKey(g, kEnter);
  } else if (in(r.name)) {
    e.NameFocus = true;
    e.FileRow = -1;
    e.FolderRow = -1;
  } else if (in(r.fileUp)) {
    ScrollUp(e.FileRow, e.FileOffset);
  } else if (in(r.folderUp)) {
    ScrollUp(e.FolderRow, e.FolderOffset);
  } else if (in(r.fileDown)) {
    ScrollDown(e.FileRow, e.FileOffset, l.Files.size());
  } else if (in(r.folderDown)) {
    ScrollDown(e.FolderRow, e.FolderOffset, l.Folders.size());
  } else if (in(r.ok)) {
    BrowserKey(g, kEnter);
  }
}

void BrowserDrag(Game& g, float x, float y) {
  EditorState& e = g.editor;
  if (!BrowserOpen(e) || (e.Dragon != kDragFolderThumb && e.Dragon != kDragFileThumb)) {
    e.Dragon = kDragNothing;
    e.theLastX = x;
    e.theLastY = y;
    return;
  }
  const bool files = e.Dragon == kDragFileThumb;
  const BrowserRects r = BrowserLayout(g);
  const Rect& up = files ? r.fileUp : r.folderUp;
  const Rect& down = files ? r.fileDown : r.folderDown;
  Rect& thumb = files ? e.FileThumb : e.FolderThumb;
  const size_t count = files ? e.Listing.Files.size() : e.Listing.Folders.size();
  int16_t& offset = files ? e.FileOffset : e.FolderOffset;

  const int32_t h = thumb.Height();
  const int64_t moved = base::Nearest(static_cast<double>(thumb.Top) + (double{y} - e.theLastY));
  const int64_t top = std::clamp<int64_t>(moved, up.Bottom + 2, std::max<int64_t>(up.Bottom + 2, down.Top - 2 - h));
  thumb = Rect{thumb.Left, static_cast<int32_t>(top), thumb.Right, static_cast<int32_t>(top + h)};
  if (count > static_cast<size_t>(kListRows)) {
    const int64_t span = kTrackPixels - ThumbHeight(count);
    const int64_t wanted = span > 0 ? (top - up.Bottom - 2) * static_cast<int64_t>(count - kListRows) / span : 0;
    offset = static_cast<int16_t>(std::clamp<int64_t>(wanted, 0, std::min<int64_t>(count - kListRows, INT16_MAX)));
    DropVanishedRows(e);
  }
  e.theLastX = static_cast<float>(thumb.Left);
  e.theLastY = std::clamp(y, static_cast<float>(thumb.Top), static_cast<float>(thumb.Bottom));
}

}  // namespace editor
