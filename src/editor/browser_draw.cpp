// Drawing the file browser: the window with its caption and folder, the
// folder and file lists with their arrows and thumbs, the name box, the
// buttons (with the switch to the maker's own folder where the run has
// one), and in texture mode the preview of the chosen bitmap.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui.h"
#include "editor/browser_layout.h"
#include "editor/editor.h"
#include "game/game.h"
#include "editor/editor_state.h"
#include "game/folders.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"

namespace editor {
namespace {

using graphics::RGB;
using platform::Rect;

constexpr int32_t kBlack = RGB(0, 0, 0);
constexpr int32_t kWhite = RGB(255, 255, 255);
constexpr int32_t kCaptionBar = RGB(16, 255, 255);
// Icons of the second editor sheet (16 x 16); the lit arrows lie 224
// pixels lower.
constexpr int32_t kLitOffset = 224;
struct IconAt {
  int32_t x, y;
};
constexpr IconAt kFolderIcon{16, 96}, kMapIcon{0, 112}, kBitmapIcon{16, 112};
constexpr IconAt kParentIcon{0, 96}, kHomeIcon{0, 112};
constexpr IconAt kUpIcon{0, 32}, kDownIcon{16, 32};
// Characters of a name that fit beside a list's icons, and in the caption
// line beside the two buttons.
constexpr size_t kRowChars = 21;
constexpr size_t kFolderLineChars = 48;

void Icon(Game& g, IconAt icon, int32_t x, int32_t y) {
  if (!g.gfx.SurfEdit2) return;
  graphics::detail::Sprite(g, g.gfx.SurfEdit2.get(), Rect{icon.x, icon.y, icon.x + 16, icon.y + 16}, x, y, 16, 16,
                           false, graphics::detail::ScreenBounds(g));
}

void FramedBox(Game& g, const Rect& r, int32_t fill) {
  graphics::FillBack(g, Rect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, kBlack);
  graphics::FillBack(g, r, fill);
}

bool Hovered(const Game& g, const Rect& r) { return graphics::PointInRect(g.editor.theLastX, g.editor.theLastY, r); }

// A text too long for its place keeps its start and shows that it goes on.
std::string Shortened(const std::string& text, size_t chars) {
  if (text.size() <= chars) return text;
  return text.substr(0, chars - 2) + "..";
}

// The end of a long path is the part worth seeing.
std::string ShortenedFromStart(const std::string& text, size_t chars) {
  if (text.size() <= chars) return text;
  return "..." + text.substr(text.size() - (chars - 3));
}

void DrawList(Game& g, const Rect& box, const std::vector<std::string>& entries, int16_t offset, int16_t selected,
              IconAt icon) {
  FramedBox(g, box, kWhite);
  if (selected >= 0 && selected < kListRows) {
    const int32_t top = box.Top + selected * kRowPixels;
    graphics::FillBack(g, Rect{box.Left, top, box.Right, top + kRowPixels}, g.gfx.LightUpColor);
  }
  for (int32_t row = 0; row < kListRows; ++row) {
    const size_t i = static_cast<size_t>(offset < 0 ? 0 : offset) + static_cast<size_t>(row);
    if (i >= entries.size()) break;
    const int32_t top = box.Top + row * kRowPixels;
    Icon(g, icon, box.Left + 2, top + 1);
    graphics::PrintText(g, Shortened(LastComponent(entries[i]), kRowChars), box.Left + 20, top + 1, kBlack);
  }
}

void DrawArrow(Game& g, const Rect& r, IconAt icon, bool can_scroll) {
  if (can_scroll && Hovered(g, r)) icon.y += kLitOffset;
  Icon(g, icon, r.Left, r.Top);
}

void DrawThumb(Game& g, const Rect& thumb, size_t count, bool dragged) {
  graphics::FillBack(g, thumb, kBlack);
  const bool lit = count >= static_cast<size_t>(kListRows) + 1 && (dragged || Hovered(g, thumb));
  graphics::FillBack(g, Rect{thumb.Left + 1, thumb.Top + 1, thumb.Right - 1, thumb.Bottom - 1},
                     lit ? g.gfx.LightUpColor : kWhite);
}

void DrawPreview(Game& g, const Rect& box) {
  graphics::FillBack(g, Rect{box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1}, kBlack);
  graphics::FillBack(g, box, kWhite);
  graphics::FillBack(g, Rect{box.Left, box.Top, box.Right, box.Top + kRowPixels}, kCaptionBar);
  graphics::PrintText(g, "BMP PREVIEW", box.Left + 4, box.Top, kBlack);
  const platform::Surface* picture = g.gfx.SurfPreview.get();
  if (!picture) return;
  graphics::detail::Sprite(g, picture, Rect{0, 0, picture->Width(), picture->Height()}, box.Left,
                           box.Top + kRowPixels, picture->Width(), picture->Height(), false,
                           graphics::detail::ScreenBounds(g));
}

}  // namespace

void DrawBrowser(Game& g) {
  EditorState& e = g.editor;
  if (!e.SaveWindowOn && !e.LoadWindowOn && !e.SurfaceLoaderOn) return;
  PlaceThumbs(g);
  const BrowserRects r = BrowserLayout(g);
  const Rect w = e.FileWindowRect;
  const bool textures = !e.SaveWindowOn && !e.LoadWindowOn;

  FramedBox(g, w, kWhite);
  graphics::FillBack(g, Rect{w.Left, w.Top, w.Right, w.Top + kRowPixels}, kCaptionBar);
  const char* caption = e.SaveWindowOn ? "F6  SAVE" : (e.LoadWindowOn ? "F7  LOAD" : "TEXTURE LOADER");
  graphics::PrintText(g, caption, w.Left + 4, w.Top, kBlack);
  graphics::PrintText(g, ShortenedFromStart(ShownFolder(g), kFolderLineChars), w.Left + 4, w.Top + 20, kBlack);
  Icon(g, kParentIcon, r.parent.Left, r.parent.Top);
  Icon(g, kHomeIcon, r.home.Left, r.home.Top);

  graphics::PrintText(g, "Folders", r.folders.Left, r.folders.Top - 20, kBlack);
  graphics::PrintText(g, textures ? "BMP Files" : "QGM Files", r.files.Left, r.files.Top - 20, kBlack);
  graphics::PrintText(g, "File Name", r.name.Left, r.name.Top - 20, kBlack);
  if (!game::MakerFolder(g).empty()) {
    // The switch between the game's folders and the maker's, its caption
    // centred.
    const std::string where = RootsCaption(g);
    const int32_t dx = std::max(2, (r.roots.Width() - g.display().TextWidth(where)) / 2);
    ui::DrawButton(g, r.roots, where, dx, 1);
  }

  const FolderListing& l = e.Listing;
  DrawList(g, r.folders, l.Folders, e.FolderOffset, e.FolderRow, kFolderIcon);
  DrawList(g, r.files, l.Files, e.FileOffset, e.FileRow, textures ? kBitmapIcon : kMapIcon);

  const auto can_scroll_down = [](int16_t offset, size_t count) {
    return int64_t{offset} + kListRows - 1 < static_cast<int64_t>(count) - 1;
  };
  DrawArrow(g, r.folderUp, kUpIcon, e.FolderOffset > 0);
  DrawArrow(g, r.folderDown, kDownIcon, can_scroll_down(e.FolderOffset, l.Folders.size()));
  DrawArrow(g, r.fileUp, kUpIcon, e.FileOffset > 0);
  DrawArrow(g, r.fileDown, kDownIcon, can_scroll_down(e.FileOffset, l.Files.size()));
  DrawThumb(g, e.FolderThumb, l.Folders.size(), e.Dragon == kDragFolderThumb);
  DrawThumb(g, e.FileThumb, l.Files.size(), e.Dragon == kDragFileThumb);

  FramedBox(g, r.name, kWhite);
  std::string shown = e.fName;
  if (e.NameFocus && (g.clock.AnimCount == 2 || g.clock.AnimCount == 3)) shown += "|";
  graphics::PrintText(g, shown, r.name.Left + 3, r.name.Top + 4, kBlack);
  ui::DrawButton(g, r.ok, e.SaveWindowOn ? "Save" : "Load", 9, 4);
  ui::DrawButton(g, r.cancel, "Cancel", 3, 4);

  if (textures && g.gfx.PreviewOn) DrawPreview(g, r.preview);
}

}  // namespace editor
