#pragma once
// The game's icon, drawn at the sizes desktop menus ask for.
#include <cstdint>
#include <string>
#include <vector>

namespace content {

inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The icon as RGBA bytes, size x size, rows from the top.
std::vector<uint8_t> DrawIcon(int size);
// A PNG file of RGBA pixels (stored deflate blocks, no compression).
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Writes OUT/hicolor/NxN/apps/qvk.png for every size.
void BuildIcons(const std::string& out);

}  // namespace content
