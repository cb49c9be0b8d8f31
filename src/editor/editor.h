#pragma once
// Editor: mouse editing, panels, the file browser, message boxes and the
// background colour presets.
#include <cstdint>
#include <string>

struct Game;

namespace editor {

// ---- editor.cpp: mouse editing, panels and overlays.
void OnMouseDown(Game& g, int16_t button, int16_t shift, float x, float y);
void OnMouseMove(Game& g, int16_t button, int16_t shift, float x, float y);
void OnMouseUp(Game& g, int16_t button, int16_t shift, float x, float y);
void OnDblClick(Game& g);

// Window rectangles of the panels, the file window and the message box.
void LayoutWindows(Game& g);
// Notes, panels, file window (edit mode only).
void DrawOverlays(Game& g);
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
// A typed character while the map browser is open.
void TypeFileNameChar(Game& g, int16_t character);

// ---- panels.cpp: the F1..F4 panels.
// A typed character while the selected cell's item text is being typed.
void TypeItemChar(Game& g, int16_t character);

// ---- message_box.cpp (message_box_draw.cpp draws it): the message box.
// The message box: kind 1 Ok/Cancel, kind 2 Yes/No/Cancel, any other number
// a notice that closes itself after that many animation steps.
void ShowMessage(Game& g, const std::string& text, int16_t kind);
// A notice set up the way the map reader and writer show theirs.
void ShowNotice(Game& g, const std::string& text);
void DrawMessageBox(Game& g);

// ---- colour_presets.cpp: the background colour presets.
void LoadColourPresets(Game& g);
void ApplyBackgroundColour(Game& g);
void DrawPalette(Game& g);

}  // namespace editor
