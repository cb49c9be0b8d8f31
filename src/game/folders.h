#pragma once
// The game's folders, each named in one place.
#include <string>
#include <string_view>

struct Game;

namespace game {

// The game's own content: the sheets, sounds, music and maps built into
// "default" in the application folder.
std::string ContentFolder(const Game& g);

// The player's own folder of maps ($XDG_DATA_HOME/qvk/maps), made by the
// first save into it; "" when the run has none (a script without
// --config). Its maps may name bitmaps in it and lead to maps in it.
std::string MakerFolder(const Game& g);
// The map on screen was read from the maker's folder or saved there.
bool InMakerFolder(const Game& g, std::string_view folder);

// Texture names as map files store them. A bitmap of the game folder is
// named by its path in it ("\default\ground.bmp"); one of the maker's
// folder by this mark and its path there ("mymaps:\tiles\brick.bmp").
inline constexpr std::string_view kMakerTextureMark = "mymaps:";
// The name has the maker's mark (ignoring case).
bool MakerTextureName(std::string_view name);
// The full game path of the bitmap a stored name names, and the name as it
// is kept (its "." and ".." resolved). False when the name leaves its
// folder, or names the maker's folder in a run that has none.
bool TextureFile(const Game& g, std::string_view name, std::string& path, std::string& kept_name);
// The name a bitmap (a full game path) is stored under; "" when it lies in
// neither folder.
std::string TextureNameOf(const Game& g, std::string_view path);

}  // namespace game
