#pragma once
// Editor: mouse editing, panels, the file browser, message boxes and the
// background colour presets.
#include <cstdint>
#include <string>

struct Game;

namespace editor {

void OnMouseDown(Game& g, int16_t button, int16_t shift, float x, float y);
void OnMouseMove(Game& g, int16_t button, int16_t shift, float x, float y);
void OnMouseUp(Game& g, int16_t button, int16_t shift, float x, float y);
void OnDblClick(Game& g);

// Window rectangles of the panels, the file window and the message box.
void LayoutWindows(Game& g);
// Notes, panels, file window (edit mode only).
void DrawOverlays(Game& g);
void DrawHideIndicators(Game& g);

// The message box: kind 1 Ok/Cancel, kind 2 Yes/No/Cancel, any other number
// a notice that closes itself after that many animation steps.
void ShowMessage(Game& g, const std::string& text, int16_t kind);
// A notice set up the way the map reader and writer show theirs.
void ShowNotice(Game& g, const std::string& text);
void DrawMessageBox(Game& g);

// Background colour presets.
void LoadColourPresets(Game& g);
void ApplyBackgroundColour(Game& g);
void DrawPalette(Game& g);

}  // namespace editor
