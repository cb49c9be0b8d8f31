#pragma once
// The readable text form of a map (docs/map-text.md): every grid, the
// texture list, the colour and the item texts, one item per line, so that
// maps can be written by hand and changes read well in a diff. The game's
// own maps are kept in this form and built into .qgm files.
#include <string>
#include <string_view>

#include "world/map_codec.h"

namespace world {

// The text form of a map. Lossless: MapFromText(MapToText(m)) == m for every
// map that CheckMapData accepts.
std::string MapToText(const MapData& map);

// Reads the text form. On failure returns false with a one-line reason that
// names the line ("line 12: ..."); out is then unspecified. A map that reads
// also passes CheckMapData, so it can always be encoded.
bool MapFromText(std::string_view text, MapData& out, std::string* error);

// Text as the form writes names and item texts: bytes below 32, 127 and
// above, "%" and a leading or trailing space as %NN (two hex digits).
std::string EscapeMapText(std::string_view text);
// The reverse; false for a "%" not followed by two hex digits.
bool UnescapeMapText(std::string_view text, std::string& out);

}  // namespace world
