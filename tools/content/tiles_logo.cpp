// logo.bmp: the title's sign, 5 x 3 tiles: a wooden board with the game's
// name in big letters (rows 0 and 1) standing on two posts (row 2).
#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

const Tone kBoard{Hex(0x7C4420), Hex(0xB8743C), Hex(0xE0A868)};

}  // namespace

Sheet LogoSheet(const std::vector<std::vector<std::string>>& letters) {
  Image img(5 * kTile, 3 * kTile);
  // Posts with grass at their feet.
  for (double x : {52.0, 252.0}) {
    art::Part(img, M(img).RoundRect(x, 110, x + 16, 192, 3), kBoard, 2, 1);
    Mask tuft = M(img).Poly({{x - 8, 192}, {x - 5, 178}, {x, 186}, {x + 4, 174}, {x + 8, 186}, {x + 12, 176},
                             {x + 16, 186}, {x + 21, 178}, {x + 24, 192}});
    art::Part(img, tuft, Tone{Hex(0x1C7C3C), Hex(0x3CB048), Hex(0x8CE070)}, 1, 1);
  }
  // The board: planks with a darker frame.
  Mask board = M(img).RoundRect(6, 6, 314, 124, 10);
  art::Outline(img, board);
  art::FillBy(img, board, [](int x, int y) {
    const int plank = (y - 6) / 20;
    Col c = plank % 2 ? kBoard.base : art::Mix(kBoard.base, kBoard.hi, 0.2);
    if ((y - 6) % 20 == 0) c = kBoard.lo;
    if ((x * 7 + plank * 13) % 53 == 0) c = kBoard.lo;
    return c;
  });
  Mask frame = Mask(board).Cut(M(img).RoundRect(14, 14, 306, 116, 6));
  art::Shade(img, frame, kBoard, 2, 2);
  for (double x : {22.0, 298.0})
    for (double y : {22.0, 108.0}) art::Part(img, M(img).Circle(x, y, 3), Tone{Hex(0x44445C), Hex(0x9C9CB4), Hex(0xE8E8F4)}, 1, 1);
  // The letters, six times the font's size, with a thick outline and a shadow.
  const int scale = 6, gap = 12;
  int total = 0;
  for (const auto& l : letters) total += static_cast<int>(l[0].size()) * scale + gap;
  total -= gap;
  int x0 = (img.W() - total) / 2;
  const int y0 = 17;
  Mask ink = M(img);
  for (const auto& l : letters) {
    Mask letter = M(img);
    for (int y = 0; y < static_cast<int>(l.size()); ++y)
      for (int x = 0; x < static_cast<int>(l[y].size()); ++x)
        if (l[y][x] == 'X') letter.Rect(x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale, y0 + (y + 1) * scale);
    ink.Add(letter);
    x0 += static_cast<int>(l[0].size()) * scale + gap;
  }
  Mask outline = ink.Grown(true).Grown(true).Grown();
  art::Fill(img, outline.Shifted(4, 4).Cut(outline).Keep(board), kBoard.lo);
  art::Fill(img, outline.Cut(ink), art::kInk);
  const Col top{255, 252, 220}, mid{255, 214, 64}, bottom{255, 112, 32};
  art::FillBy(img, ink, [&](int, int y) {
    const double t = (y - y0) / 96.0;
    return t < 0.5 ? art::Mix(top, mid, t / 0.5) : art::Mix(mid, bottom, (t - 0.5) / 0.5);
  });
  art::Fill(img, Mask(ink).Cut(ink.Shifted(0, 3)), art::kWhite);
  kit::Star(img, 30, 40, 7, Hex(0xFFF06C));
  kit::Star(img, 292, 92, 6, art::kWhite);
  Sheet s("logo.bmp");
  for (int ty = 0; ty < 3; ++ty)
    for (int tx = 0; tx < 5; ++tx) s.Add(img.Crop(tx * kTile, ty * kTile, kTile, kTile));
  return s;
}

}  // namespace tiles
