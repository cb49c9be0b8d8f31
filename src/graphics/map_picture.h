#pragma once
// The whole map as one picture, shrunk: the background colour, the three
// tile layers (each tile at rest: an animated tile's first picture, a
// scrolling tile where it starts) and the item marks (monsters framed red,
// doors green, pipes blue, prize boxes yellow, breakable blocks orange).
// `qvk-map render` draws its pictures with it, and so does the editor's
// overview of the map.
#include <cstdint>

#include "platform/rect.h"
#include "platform/surface.h"

struct Game;

namespace graphics {

// Where the picture goes: the part of the target it fills (cut to the
// target), the map pixel shown at that part's top-left corner, and the
// scale (target pixels per map pixel, above 0 and at most 1).
struct MapPictureView {
  platform::Rect dest{};
  double left = 0;
  double top = 0;
  double scale = 1;
};

// Draws the map into target. Each cell becomes a block of target pixels
// (its sides rounded down), and each pixel of the block shows the mean of
// the map pixels it stands for, layer by layer over the background (a
// layer's transparent pixels letting the layers below show through in
// proportion). At a scale of 1 this is the picture the world drawing makes
// of the layers. The marks are frames a few map pixels wide, at least one
// target pixel, drawn over the cell's block. Layers hidden in the editor
// (F9..F11) are left out, as the world drawing leaves them out.
void DrawMapPicture(Game& g, platform::Surface& target, const MapPictureView& view);

// The mark of an item status: its colour (RGB) and the word its label
// starts with; word is nullptr for a status without a mark.
struct ItemMark {
  int32_t colour = 0;
  const char* word = nullptr;
};
ItemMark MarkOf(int16_t status);

// Drops what the picture keeps of the tile sheets (their shrunk tiles), as
// when a sheet changes. The picture notices a texture slot that changed by
// itself; this is for the benchmarks' first draws.
void ForgetShrunkTiles(Game& g);

}  // namespace graphics
