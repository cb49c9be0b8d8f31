#include "game/folders.h"

#include "base/paths.h"
#include "base/text.h"
#include "game/game.h"

namespace game {

namespace {

// The path below a root, from its separator on ("\a\b.bmp"); "" when the
// path is not strictly inside the root.
std::string BelowRoot(const platform::Files& files, std::string_view path, const std::string& root) {
  if (root.empty()) return "";
  const std::string full = files.FullPath(path);
  if (!files.IsInside(full, root) || full.size() <= root.size()) return "";
  return root == "\\" ? full : full.substr(root.size());
}

}  // namespace

std::string ContentFolder(const Game& g) { return base::JoinPath(g.platform->files->AppPath(), "default"); }

std::string MakerFolder(const Game& g) { return g.platform->files->MakerPath(); }

bool InMakerFolder(const Game& g, std::string_view folder) {
  const platform::Files& files = *g.platform->files;
  return !files.MakerPath().empty() && !folder.empty() && files.RootOf(folder) == files.MakerPath();
}

bool MakerTextureName(std::string_view name) {
  const std::string_view mark = kMakerTextureMark;
  return name.size() >= mark.size() && base::EqualsIgnoreCase(name.substr(0, mark.size()), mark);
}

bool TextureFile(const Game& g, std::string_view name, std::string& path, std::string& kept_name) {
  const platform::Files& files = *g.platform->files;
  if (name.find('?') != std::string_view::npos) return false;
  const std::string_view mark = kMakerTextureMark;
  const bool maker = MakerTextureName(name);
  const std::string root = maker ? files.MakerPath() : files.AppPath();
  if (root.empty()) return false;
  // The rest is put after the root as it is written (it begins with a
  // backslash); whatever it says, the file must lie below the root.
  const std::string below = BelowRoot(files, root + std::string(maker ? name.substr(mark.size()) : name), root);
  if (below.empty()) return false;
  path = root == "\\" ? below : root + below;
  kept_name = maker ? std::string(mark) + below : below;
  return true;
}

std::string TextureNameOf(const Game& g, std::string_view path) {
  const platform::Files& files = *g.platform->files;
  const std::string root = files.RootOf(path);
  if (root.empty()) return "";
  const std::string below = BelowRoot(files, path, root);
  if (below.empty()) return "";
  return root == files.AppPath() ? below : std::string(kMakerTextureMark) + below;
}

}  // namespace game
