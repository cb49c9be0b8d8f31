// The BMP file format, read and written without SDL: the game's pictures are
// uncompressed Windows bitmaps, and screenshots are written as 24-bit ones.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "base/text.h"
#include "platform/bmp.h"

namespace platform {

namespace {

// Each side is capped so that width times bits and the row arithmetic below stay far from
// overflow; DecodeBitmapForDisplay applies the same cap to a requested size.
constexpr int64_t kMaxSide = 16384;
// The BMP compression codes: 0 is plain pixels, 3 means the colour masks are given explicitly.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

using base::Fail;

// Little-endian reads; the caller must have checked that the bytes lie inside the buffer.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
// Signed, because a negative height marks a top-down bitmap.
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// One colour channel of a packed pixel, described by its bit mask.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;  // largest value after shifting

  // Accepts only a non-zero mask of contiguous bits. For example, 0x07E0 gives shift 5 and max
  // 0x3F, and 0x3F & 0x40 is 0, so it is accepted; 0x0500 gives max 5 (binary 101), and 5 & 6 is
  // 4, so it is refused.
  bool Set(uint32_t m) {
    mask = m;
    if (m == 0) return false;
    shift = std::countr_zero(m);
    max = m >> shift;
    return (max & (max + 1)) == 0;  // contiguous bits only
  }
  // Rescales a channel to 0..255 with rounding; max is non-zero once Set succeeded. For a 5-bit
  // value of 16: (16*255 + 15) / 31 = 132.
  int To8(uint32_t pixel) const {
    const uint32_t v = (pixel & mask) >> shift;
    return static_cast<int>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
  }
};

}  // namespace

bool DecodeBmp(std::string_view bytes, Surface& out, std::string* error) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint64_t n = bytes.size();
  if (n < 2 || p[0] != 'B' || p[1] != 'M') return Fail(error, "not a bitmap (no BM signature)");
  // The 14-byte file header plus the 4-byte size field of the info header.
  if (n < 14 + 4) return Fail(error, "bitmap is truncated (file header)");
  const uint32_t off_bits = U32(p + 10);
  const uint32_t header_size = U32(p + 14);
  // A 12-byte header is the old core form with 16-bit fields; anything else must be at least the
  // 40-byte form, so every field read below lies inside the checked header.
  const bool core = header_size == 12;
  if (!core && header_size < 40) {
    return Fail(error, "unsupported bitmap header size " + std::to_string(header_size));
  }
  if (14 + uint64_t{header_size} > n) return Fail(error, "bitmap is truncated (info header)");

  int64_t width, height;
  uint32_t bits, compression = kBiRgb, colours_used = 0;
  if (core) {
    width = U16(p + 18);
    height = U16(p + 20);
    bits = U16(p + 24);
  } else {
    width = S32(p + 18);
    height = S32(p + 22);
    bits = U16(p + 28);
    compression = U32(p + 30);
    colours_used = U32(p + 46);
  }
  // width and height are 64-bit, so negating even the smallest 32-bit height cannot overflow; the
  // range check then refuses it.
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return Fail(error, "bitmap size " + std::to_string(width) + "x" + std::to_string(top_down ? -height : height) +
                           " is out of range");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(error, "unsupported bitmap depth: " + std::to_string(bits) + " bits");
  }
  // Bitfield compression is accepted only for 16- and 32-bit pixels; every other code is refused.
  if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32))) {
    return Fail(error, "compressed bitmaps are not supported (compression " + std::to_string(compression) + ")");
  }

  // Packed pixel layouts.
  Channel red, green, blue;
  if (bits == 16 || bits == 32) {
    uint32_t masks[3];
    if (compression == kBiBitfields) {
      // The masks follow a 40-byte header, or sit inside a larger one.
      const uint64_t at = 14 + 40;
      if (at + 12 > n || (header_size > 40 && header_size < 52)) {
        return Fail(error, "bitmap is truncated (colour masks)");
      }
      for (int i = 0; i < 3; ++i) masks[i] = U32(p + at + 4 * i);
    } else if (bits == 16) {
      // Without explicit masks, 16 bits means 5-5-5 with the top bit unused, and 32 bits means
      // 8-8-8.
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    // Masks must fit inside the pixel width.
    const uint32_t limit = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    if (!red.Set(masks[0]) || !green.Set(masks[1]) || !blue.Set(masks[2]) || (masks[0] & ~limit) ||
        (masks[1] & ~limit) || (masks[2] & ~limit)) {
      return Fail(error, "bitmap has unusable colour masks");
    }
  }

  // This also keeps off_bits - at non-negative in the palette count below.
  if (off_bits < 14 + uint64_t{header_size}) return Fail(error, "bitmap pixel offset points into its header");

  // Palette. Writers disagree on how many entries they store; the gap
  // between the headers and the pixels is what there is, and indexes past
  // the stored entries read as black.
  uint16_t palette[256] = {};
  if (bits <= 8) {
    // For example, an 8-bit file with colours_used 0, a 40-byte header and off_bits 118 has a
    // 64-byte gap, so it stores 16 four-byte entries; indexes 16..255 stay 0.
    const uint32_t max_entries = 1u << bits;
    const uint32_t entry_size = core ? 3 : 4;
    const uint64_t at = 14 + uint64_t{header_size};
    uint64_t entries = (colours_used == 0 || colours_used > max_entries) ? max_entries : colours_used;
    entries = std::min<uint64_t>(entries, (off_bits - at) / entry_size);
    if (at + entries * entry_size > n) return Fail(error, "bitmap is truncated (palette)");
    for (uint64_t i = 0; i < entries; ++i) {
      const uint8_t* e = p + at + i * entry_size;
      // Entries are stored blue, green, red.
      palette[i] = Rgb565(e[2], e[1], e[0]);
    }
  }

  // Pixel rows: each padded to 4 bytes; the last row's padding may be missing.
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t last_row_bytes = (static_cast<uint64_t>(width) * bits + 7) / 8;
  const uint64_t need = stride * static_cast<uint64_t>(height - 1) + last_row_bytes;
  // off_bits > n is tested first so that n - off_bits cannot wrap.
  if (off_bits > n || need > n - off_bits) return Fail(error, "bitmap is truncated (pixel data)");

  Surface s(static_cast<int32_t>(width), static_cast<int32_t>(height));
  const int32_t w = s.Width();
  for (int32_t row = 0; row < s.Height(); ++row) {
    // Bottom-up files store the last surface row first.
    const int32_t y = top_down ? row : s.Height() - 1 - row;
    const uint8_t* src = p + off_bits + stride * static_cast<uint64_t>(row);
    uint16_t* d = s.Row(y);
    switch (bits) {
      case 1:
        // Pixels are packed high bits first: the leftmost pixel is bit 7, and the left nibble is
        // the high one.
        for (int32_t x = 0; x < w; ++x) d[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int32_t x = 0; x < w; ++x) d[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
      case 8:
        for (int32_t x = 0; x < w; ++x) d[x] = palette[src[x]];
        break;
      case 16:
        // This layout is already the surface's 5-6-5 format, so the value is copied unchanged.
        if (red.mask == 0xF800 && green.mask == 0x07E0 && blue.mask == 0x001F) {
          for (int32_t x = 0; x < w; ++x) d[x] = U16(src + 2 * x);
        } else {
          for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = U16(src + 2 * x);
            d[x] = Rgb565(red.To8(v), green.To8(v), blue.To8(v));
          }
        }
        break;
      case 24:
        for (int32_t x = 0; x < w; ++x) d[x] = Rgb565(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        break;
      case 32:
        for (int32_t x = 0; x < w; ++x) {
          const uint32_t v = U32(src + 4 * x);
          d[x] = Rgb565(red.To8(v), green.To8(v), blue.To8(v));
        }
        break;
    }
  }
  // out is assigned only on success, so a failed decode leaves it untouched.
  out = std::move(s);
  return true;
}

bool EncodeBmp24(const Surface& s, std::string& out) {
  if (!s.Valid()) return false;
  // Rows are padded to 4 bytes: width 3 gives 9 bytes, padded to 12.
  const uint64_t stride = (static_cast<uint64_t>(s.Width()) * 3 + 3) / 4 * 4;
  const uint64_t image = stride * static_cast<uint64_t>(s.Height());
  const uint64_t total = 54 + image;
  // The file-size field is 32 bits wide.
  if (total > 0xFFFFFFFFull) return false;
  out.assign(total, '\0');
  auto* p = reinterpret_cast<uint8_t*>(out.data());
  auto put16 = [&](size_t at, uint32_t v) {
    p[at] = static_cast<uint8_t>(v);
    p[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  p[0] = 'B';
  p[1] = 'M';
  put32(2, static_cast<uint32_t>(total));
  // Pixels start right after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(s.Width()));
  put32(22, static_cast<uint32_t>(s.Height()));  // positive: bottom-up rows
  put16(26, 1);
  put16(28, 24);
  put32(30, kBiRgb);
  put32(34, static_cast<uint32_t>(image));
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  for (int32_t y = 0; y < s.Height(); ++y) {
    const uint16_t* row = s.Row(y);
    // Surface row 0 goes last in the file, matching the positive height.
    uint8_t* d = p + 54 + stride * static_cast<uint64_t>(s.Height() - 1 - y);
    for (int32_t x = 0; x < s.Width(); ++x) {
      const uint16_t c = row[x];
      const int r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
      // Widen by repeating the top bits, so white stays 255 and the 5-6-5
      // value survives a round trip.
      d[3 * x] = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
      // For example, g6 = 63 gives 252 | 3 = 255, and b5 = 31 gives 248 | 7 = 255.
      d[3 * x + 1] = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
      d[3 * x + 2] = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
    }
  }
  return true;
}

std::unique_ptr<Surface> DecodeBitmapForDisplay(std::string_view bytes, int32_t width, int32_t height,
                                                std::string* error) {
  auto s = std::make_unique<Surface>();
  if (!DecodeBmp(bytes, *s, error)) return nullptr;
  // The bitmap is scaled only when both sizes are above 0 and differ from the decoded ones.
  if (width > 0 && height > 0 && (width != s->Width() || height != s->Height())) {
    if (width > kMaxSide || height > kMaxSide) {
      Fail(error, "requested bitmap size is out of range");
      return nullptr;
    }
    *s = Scaled(*s, width, height);
  }
  // The result has colour keying off, as Display::LoadBitmap promises.
  s->SetColorKey(false);
  return s;
}

}  // namespace platform
