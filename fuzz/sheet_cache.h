#pragma once
// A display that decodes each bitmap once: a target that loads the same
// sheets input after input (the title's, a level's, the editor's) gets a copy
// of the surface decoded the first time instead of decoding the file again.
// A decode is a function of the file's bytes and the size asked for, so the
// copy is the surface a decode would give; the decoder itself has a target
// of its own (bmp). Everything else goes to the display it stands in for.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/display.h"

namespace fuzz {

class SheetCachingDisplay : public platform::Display {
 public:
  explicit SheetCachingDisplay(platform::Display& inner) : inner_(inner) {}

  platform::Surface& Back() override { return inner_.Back(); }
  bool TestCooperativeLevel() override { return inner_.TestCooperativeLevel(); }
  void RestoreAllSurfaces() override { inner_.RestoreAllSurfaces(); }
  void Flip() override { inner_.Flip(); }

  std::unique_ptr<platform::Surface> LoadBitmap(std::string_view bytes, int32_t width, int32_t height,
                                                std::string* error) override {
    const KeyView key{bytes, width, height};
    if (auto it = decoded_.find(key); it != decoded_.end()) return std::make_unique<platform::Surface>(it->second);
    std::unique_ptr<platform::Surface> s = inner_.LoadBitmap(bytes, width, height, error);
    // Files that do not decode are rare and not kept: they are tried again.
    if (s) {
      if (decoded_.size() >= kMaxSheets) decoded_.clear();
      decoded_.emplace(Key{std::string(bytes), width, height}, *s);
    }
    return s;
  }

  void DrawText(platform::Surface& dst, int32_t x, int32_t y, std::string_view text, uint32_t rgb) override {
    inner_.DrawText(dst, x, y, text, rgb);
  }
  int32_t TextWidth(std::string_view text) override { return inner_.TextWidth(text); }
  int32_t TextHeight() override { return inner_.TextHeight(); }
  void SetWindowMode(bool full_screen, bool sharp_pixels) override { inner_.SetWindowMode(full_screen, sharp_pixels); }
  void SetCursorVisible(bool show) override { inner_.SetCursorVisible(show); }
  void ShowMessageBox(const std::string& title, const std::string& text) override {
    inner_.ShowMessageBox(title, text);
  }

 private:
  // More distinct sheets than the content folder holds: the cache starts
  // over rather than grow without end.
  static constexpr size_t kMaxSheets = 64;
  // A file's bytes and the size asked for; looked up without copying the
  // bytes of the file being loaded.
  struct KeyView {
    std::string_view bytes;
    int32_t width, height;
    auto Tied() const { return std::tie(width, height, bytes); }
  };
  struct Key {
    std::string bytes;
    int32_t width, height;
    KeyView View() const { return KeyView{bytes, width, height}; }
  };
  struct Less {
    using is_transparent = void;
    static KeyView View(const Key& k) { return k.View(); }
    static KeyView View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return View(a).Tied() < View(b).Tied();
    }
  };

  platform::Display& inner_;
  std::map<Key, platform::Surface, Less> decoded_;
};

}  // namespace fuzz
