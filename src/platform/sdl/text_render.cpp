/*
 * Renders Code Page 1252 lines in one TrueType font as alpha masks and blends them, in a given
 * colour, onto 16-bit RGB565 surfaces. Render converts the text to UTF-8, draws it in white, keeps
 * only each pixel's alpha and caches the mask by its text; Width and Draw both go through that
 * cache, and both do nothing if the font failed to open.
 */
#include "platform/sdl/text_render.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/text_encoding.h"

namespace platform {

namespace {
// Rendered lines kept for reuse; a frame's text (scores, console, menus) is
// mostly the same from one frame to the next.
constexpr size_t kCacheLimit = 256;
}  // namespace

TextRenderer::TextRenderer(const std::string& font_path) {
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start the font library: ") + TTF_GetError();
    return;
  }
  ttf_started_ = true;
  const std::string path = font_path.empty() ? std::string(QVK_DEFAULT_FONT) : font_path;
  font_ = TTF_OpenFontDPI(path.c_str(), kPointSize, kDotsPerInch, kDotsPerInch);
  if (!font_) {
    error_ = "cannot open the font " + path + ": " + TTF_GetError();
    return;
  }
  // At least 1, even if the font reports a height of 0.
  line_height_ = std::max(1, TTF_FontHeight(font_));
}

TextRenderer::~TextRenderer() {
  if (font_) TTF_CloseFont(font_);
  if (ttf_started_) TTF_Quit();
}

const TextRenderer::Mask& TextRenderer::Render(std::string_view text) {
  std::string key(text);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  // The whole cache is dropped at the limit, so a reference returned earlier may dangle after a
  // later Render call.
  if (cache_.size() >= kCacheLimit) cache_.clear();

  Mask mask;
  const std::string utf8 = Cp1252ToUtf8(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered) {
    // ARGB8888 puts alpha in each 32-bit pixel's top byte, which is read below by shifting right
    // 24.
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
      mask.width = argb->w;
      mask.height = argb->h;
      mask.alpha.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
      for (int y = 0; y < argb->h; ++y) {
        // Rows step by pitch, which may exceed four bytes times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
          mask.alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
        }
      }
      SDL_UnlockSurface(argb);
    }
    if (argb && argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
  }
  // A line that failed to render is cached as its empty mask too, so it is not tried again every
  // frame.
  return cache_.emplace(std::move(key), std::move(mask)).first->second;
}

int32_t TextRenderer::Width(std::string_view text) {
  if (!font_ || text.empty()) return 0;
  return Render(text).width;
}

void TextRenderer::Draw(Surface& dst, int32_t x, int32_t y, std::string_view text, uint32_t rgb) {
  if (!font_ || text.empty() || !dst.Valid()) return;
  const Mask& m = Render(text);
  if (m.width <= 0 || m.height <= 0) return;

  // Red sits in the low byte: rgb 0x0000FF gives r = 255 and b = 0.
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  const uint16_t solid = Rgb565(r, g, b);
  // Visible part of the line, in mask coordinates.
  const int64_t mx0 = std::max<int64_t>(0, -int64_t{x});
  const int64_t my0 = std::max<int64_t>(0, -int64_t{y});
  // 64-bit limits keep dst.Width() - x from overflowing; x = -5 skips the mask's first 5 columns,
  // and x near the right edge cuts off the columns past it.
  const int64_t mx1 = std::min<int64_t>(m.width, int64_t{dst.Width()} - x);
  const int64_t my1 = std::min<int64_t>(m.height, int64_t{dst.Height()} - y);
  for (int64_t my = my0; my < my1; ++my) {
    const uint8_t* a = m.alpha.data() + my * m.width;
    uint16_t* row = dst.Row(static_cast<int32_t>(y + my));
    for (int64_t mx = mx0; mx < mx1; ++mx) {
      uint16_t& px = row[x + mx];
      const int alpha = a[mx];
      if (alpha == 0) continue;
      if (alpha == 255) {
        px = solid;
        continue;
      }
      const uint16_t old = px;
      // Widens each channel to 8 bits by repeating its top bits below, so red 31 becomes 248 | 7 =
      // 255 and green 63 becomes 252 | 3 = 255.
      const int or8 = ((old >> 11) << 3) | (old >> 13);
      const int og8 = (((old >> 5) & 63) << 2) | ((old >> 9) & 3);
      const int ob8 = ((old & 31) << 3) | ((old >> 2) & 7);
      const int inv = 255 - alpha;
      // Blends with rounding: alpha 128 of red 255 over 0 gives (32640 + 127) / 255 = 128.
      px = Rgb565((r * alpha + or8 * inv + 127) / 255, (g * alpha + og8 * inv + 127) / 255,
                     (b * alpha + ob8 * inv + 127) / 255);
    }
  }
}

}  // namespace platform
