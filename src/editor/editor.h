#pragma once
// Editor: mouse editing, panels, the file browser and the background
// colour presets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/editor_state.h"
#include "editor/undo.h"
#include "game/report.h"
#include "platform/rect.h"

struct Game;

namespace editor {

// ---- mouse.cpp: mouse editing on the map, and the routing of the mouse.
void OnMouseDown(Game& g, int16_t button, int16_t shift, float x, float y);
void OnMouseMove(Game& g, int16_t button, int16_t shift, float x, float y);
void OnMouseUp(Game& g, int16_t button, int16_t shift, float x, float y);
void OnDblClick(Game& g);
// The map cell under a screen point and the point's offset inside it.
struct CellPoint {
  int32_t column = 0, row = 0, offX = 0, offY = 0;
};
CellPoint CellAt(const Game& g, float x, float y);

// ---- editor.cpp: window layout, the overlays, and what the editor does
// when the game reports a map loaded, saved or resized.
void OnEvent(Game& g, game::Event event);
// The block panel is open in the editor: the world's front layer shows each
// solid cell and platform with a marker.
bool ClipMarkersShown(const Game& g);
// Window rectangles of the panels, the file window and the message box.
void LayoutWindows(Game& g);
// Notes, panels, file window (edit mode only).
void DrawOverlays(Game& g);
// The layer indicator with its hide marks, the control indicator and the
// frame rate (edit mode only).
void DrawHideIndicators(Game& g);

// ---- browser.cpp: the file browser for maps and texture bitmaps.
enum class BrowserMode { kSave, kLoad, kSurfaceLoader };
// Opens the browser; the keyboard goes to it ("SAVE", "LOAD" or
// "SURFACELOADER").
void OpenBrowser(Game& g, BrowserMode mode);
// A key down while the browser is open.
void BrowserKey(Game& g, int16_t key_code);
// Closes the browser as Esc and Cancel do: play or editing goes on, and
// leaving the editor asks again.
void CloseBrowser(Game& g);
// The folder the browser shows.
std::string BrowserFolder(Game& g);
// Writes the map under the name in the box into the browser's folder. Once
// written, that folder is where the map browser opens next, the browser
// closes (after an overwrite as Esc closes it) and the key waiting for the
// save is sent. False when the map could not be written: nothing closes.
bool SaveFromBrowser(Game& g, bool overwriting);
// The browser window, drawn over the panels (edit mode only).
void DrawBrowser(Game& g);
// A typed character while the map browser is open.
void TypeFileNameChar(Game& g, int16_t character);
// A mouse button down while the browser is open.
void BrowserMouseDown(Game& g, int16_t button, int16_t shift, float x, float y);
// A mouse move while a scroll thumb is dragged (kDragFolderThumb, kDragFileThumb);
// it sets theLastX and theLastY itself.
void BrowserDrag(Game& g, float x, float y);

// ---- panels.cpp: the F1..F4 panels.
// A click on an open panel; false when the point is on none of them.
bool PanelMouseDown(Game& g, int16_t button, int16_t shift, float x, float y);
// Moves panel 1..4 (texture, block, layer, world) to a new top-left corner,
// keeping its size.
void MovePanel(Game& g, int16_t panel, int32_t left, int32_t top);
void DrawPanels(Game& g);
// A typed character while the selected cell's item text is being typed.
void TypeItemChar(Game& g, int16_t character);
// A whole-map move by one cell (world::ShiftMap), kept in the history.
void RunShift(Game& g, MapShift shift);

// ---- undo.cpp: the undo and redo history.
// A step is opened, the cells it will change are noted before they change,
// and closing it keeps what changed (an unchanged step is dropped).
void BeginStep(Game& g, uint64_t merge_key = 0);
void NoteCell(Game& g, int x, int y);
// A step about to note n more cells (a fill, a paste) makes room for them
// at once.
void ExpectCells(Game& g, size_t n);
// Before a whole-map move: notes the cells it overwrites for good.
void NoteShift(Game& g, MapShift shift);
void NoteSize(Game& g, int16_t x_before, int16_t y_before);
void NoteColour(Game& g, int32_t code_before, double r, double gr, double b);
void EndStep(Game& g);
// A texture slot whose file name changed (added or removed bitmap).
void TextureSlotChanged(Game& g, int16_t slot, const std::string& name_before);
void Undo(Game& g);
void Redo(Game& g);
// A map was read (the history is emptied) or written (its state is the
// saved one).
void ClearHistory(Game& g);
void MarkSaved(Game& g);
// Bytes held by the history.
size_t HistoryBytes(const Game& g);

// ---- colour_presets.cpp: the background colour presets.
void LoadColourPresets(Game& g);
void ApplyBackgroundColour(Game& g);
void DrawPalette(Game& g);

}  // namespace editor
