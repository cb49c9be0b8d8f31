// The game's icon for desktop menus: a prize box with a star, drawn at any
// size from the same shapes, written as PNG files for the hicolor theme.
//
// The PNG files use stored (uncompressed) deflate blocks: an icon is a few
// hundred kilobytes at most, and no compression library is needed.
#include "icon.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "content.h"
#include "platform/host_io.h"

namespace content {
namespace {

struct Rgba {
  double r, g, b, a;
};

// Inside a five-pointed star centred at (cx, cy) with outer radius r.
bool InStar(double x, double y, double cx, double cy, double r) {
  constexpr double kPi = 3.14159265358979323846;
  const double inner = r * 0.45;
  std::array<double, 20> pts{};
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double rad = i % 2 == 0 ? r : inner;
    pts[2 * i] = cx + rad * std::cos(a);
    pts[2 * i + 1] = cy + rad * std::sin(a);
  }
  // Even-odd rule over the outline.
  bool in = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const double xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// Distance outside a rounded square of half-size h and corner radius c
// centred at 0.5, 0.5 (negative inside).
double RoundedBox(double x, double y, double h, double c) {
  const double dx = std::max(std::fabs(x - 0.5) - (h - c), 0.0);
  const double dy = std::max(std::fabs(y - 0.5) - (h - c), 0.0);
  return std::sqrt(dx * dx + dy * dy) - c;
}

// The colour at a point of the unit square.
Rgba IconPoint(double x, double y) {
  const double d = RoundedBox(x, y, 0.46, 0.12);
  if (d > 0) return {0, 0, 0, 0};
  if (d > -0.045) return {0.42, 0.22, 0.08, 1};  // brown rim
  if (InStar(x, y, 0.5, 0.53, 0.3)) {
    // The star's own outline, then its face.
    return InStar(x, y, 0.5, 0.535, 0.25) ? Rgba{1, 1, 1, 1} : Rgba{0.45, 0.3, 0.05, 1};
  }
  // Gold, lighter towards the top left.
  const double shade = 0.85 + 0.15 * (1 - (x + y) / 2);
  if (std::fabs(x - 0.5) > 0.36 && std::fabs(y - 0.5) > 0.36) return {0.55, 0.35, 0.1, 1};  // corner rivets
  return {1.0 * shade, 0.78 * shade, 0.2 * shade, 1};
}

uint32_t Crc32(const std::string& bytes, size_t from) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png += type;
  png += data;
  Be32(png, Crc32(png, start));
}

}  // namespace

std::vector<uint8_t> DrawIcon(int size) {
  // Four by four samples per pixel smooth the edges.
  constexpr int kSamples = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = IconPoint((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      p[0] = a > 0 ? byte(r / a) : 0;
      p[1] = a > 0 ? byte(g / a) : 0;
      p[2] = a > 0 ? byte(b / a) : 0;
      p[3] = byte(a / (kSamples * kSamples));
    }
  }
  return rgba;
}

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  // The image data: each row starts with filter type 0 (none).
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(&rgba[static_cast<size_t>(y) * width * 4]),
               static_cast<size_t>(width) * 4);
  }
  // zlib stream: header, stored blocks of at most 65535 bytes, Adler-32.
  std::string z = "\x78\x01";
  size_t pos = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  uint32_t s1 = 1, s2 = 0;
  for (unsigned char c : raw) {
    s1 = (s1 + c) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  Be32(z, (s2 << 16) | s1);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, static_cast<uint32_t>(width));
  Be32(ihdr, static_cast<uint32_t>(height));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

void BuildIcons(const std::string& out) {
  for (const int size : kIconSizes) {
    const std::string folder = out + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::string why;
    if (!platform::MakeHostFolders(folder, &why)) throw Error(why);
    if (!platform::WriteHostFile(folder + "/qvk.png", EncodePng(size, size, DrawIcon(size)), &why)) throw Error(why);
  }
}

}  // namespace content
