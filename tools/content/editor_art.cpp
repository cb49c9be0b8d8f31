// edit.bmp: the editor's pieces, 32 pixels wide. The game names every
// piece by its place on the sheet:
//   (0,0)   32x32  marker of a solid cell (block panel open)
//   (0,32)  16x16  up, (16,32) down, (0,48) left, (16,48) right buttons
//   (0,64)  32x32  marker of a platform cell
//   (0,96)  16x16  parent folder, (16,96) folder
//   (0,112) 16x16  map file, also the browser's home button
//   (16,112)16x16  bitmap file, also the load-texture button and the mark
//                  of a tile whose texture slot has no file
//   (0,128), (0,160), (0,192) 32x32 layer indicator: back, middle, front
//   (0,224) 16x16  keys go to play, (16,224) keys are held by a dialog
//   (0,240) 32x16  edit-item-text button
//   (0,256) .. (16,272) the four buttons lit
//   (0,288), (0,320), (0,352) 32x32 hide marks for back, middle, front
#include <cmath>

#include "content.h"
#include "drawkit.h"

namespace content {
namespace {

using art::Col;
using art::Hex;
using art::Image;
using art::Mask;
using art::Tone;
using kit::M;

// An arrow pointing in direction d (0 up, 1 down, 2 left, 3 right) on a
// rounded button, 16 x 16.
Image Button(int d, bool lit) {
  Image img(16, 16);
  const Tone face = lit ? Tone{Hex(0xC04810), Hex(0xFF7A1C), Hex(0xFFC070)}
                        : Tone{Hex(0x3C5C8C), Hex(0x6C94C8), Hex(0xB4D0F0)};
  Mask b = M(img).RoundRect(1, 1, 15, 15, 3.5);
  art::Part(img, b, face, 1, 1);
  Mask arrow = M(img).Poly({{8, 3.5}, {12.5, 8.5}, {9.6, 8.5}, {9.6, 12.5}, {6.4, 12.5}, {6.4, 8.5}, {3.5, 8.5}});
  Image a(16, 16);
  art::Outline(a, arrow, face.lo);
  art::Fill(a, arrow, art::kWhite);
  Image turned = a;
  if (d == 1) turned = a.FlipY();
  if (d == 2) turned = a.Rot90().Rot90().Rot90();
  if (d == 3) turned = a.Rot90();
  img.Draw(turned, 0, 0);
  return img;
}

Image SolidMarker() {
  Image img(32, 32);
  const Col red = Hex(0xFF3C3C);
  Mask frame = M(img).RoundRect(2, 2, 30, 30, 4).Cut(M(img).RoundRect(6, 6, 26, 26, 2));
  // A hatched middle, so the tile under it still shows.
  Mask hatch = M(img).Where([](int x, int y) { return ((x + y) % 6) < 2; }).Keep(M(img).Rect(6, 6, 26, 26));
  art::Outline(img, frame.Add(hatch));
  art::Fill(img, frame, red);
  art::Fill(img, hatch, Hex(0xFF8C8C));
  return img;
}

Image PlatformMarker() {
  Image img(32, 32);
  const Col blue = Hex(0x3CB4FF);
  Mask bar = M(img).RoundRect(2, 2, 30, 10, 3);
  Mask arrows = M(img);
  for (double x : {9.0, 23.0}) arrows.Poly({{x - 5, 13}, {x + 5, 13}, {x, 20}});
  art::Outline(img, bar.Add(arrows));
  art::Fill(img, bar, blue);
  art::Fill(img, arrows, Hex(0xA8E0FF));
  return img;
}

const Tone kFolder{Hex(0xC08818), Hex(0xFFC83C), Hex(0xFFF0A0)};

Image Folder(bool parent) {
  Image img(16, 16);
  Mask tab = M(img).RoundRect(1, 3, 7, 7, 1);
  Mask body = M(img).RoundRect(1, 5, 15, 14, 1.5);
  art::Part(img, tab.Add(body), kFolder, 1, 1);
  if (parent) {
    Mask arrow = M(img).Poly({{8, 6}, {11.5, 9.5}, {9.3, 9.5}, {9.3, 12.5}, {6.7, 12.5}, {6.7, 9.5}, {4.5, 9.5}});
    art::Fill(img, arrow, Hex(0x2C6CD8));
  }
  return img;
}

// A map file and the home button: a little house on green ground.
Image MapHome() {
  Image img(16, 16);
  Mask ground = M(img).RoundRect(0, 11, 16, 16, 1.5);
  art::Part(img, ground, Tone{Hex(0x287C30), Hex(0x48B848), Hex(0x98E080)}, 1, 0);
  Mask walls = M(img).Rect(4, 7, 12, 13);
  art::Part(img, walls, Tone{Hex(0xC8B088), Hex(0xFFF0D0), Hex(0xFFFFFF)}, 1, 0);
  Mask roof = M(img).Poly({{2, 8}, {8, 2}, {14, 8}});
  art::Part(img, roof, Tone{Hex(0x9C1C28), Hex(0xE03A3A), Hex(0xFF8C7C)}, 1, 0);
  art::Fill(img, M(img).Rect(7, 9, 9, 13), Hex(0x8C5A2C));
  return img;
}

// A bitmap, the load-texture button and the missing-texture mark: a framed
// picture of a hill under the sun, on a loud magenta frame.
Image Picture() {
  Image img(16, 16);
  Mask frame = M(img).Rect(0, 1, 16, 15);
  art::Fill(img, frame, Hex(0xF040C8));
  Mask inner = M(img).Rect(2, 3, 14, 13);
  art::Fill(img, inner, Hex(0x8CD0FF));
  art::Fill(img, M(img).Ellipse(6, 13, 7, 5).Keep(inner), Hex(0x48B848));
  art::Fill(img, M(img).Ellipse(12, 13, 5, 3.5).Keep(inner), Hex(0x2C8C3C));
  art::Fill(img, M(img).Circle(11, 6, 1.8), Hex(0xFFE040));
  art::Fill(img, inner.Ring().Keep(frame), Hex(0x7C1C68));
  return img;
}

// Three stacked squares (back at the top-left, front at the bottom-right);
// the current layer's square is lit.
Image LayerIndicator(int current) {
  Image img(32, 32);
  for (int layer = 0; layer < 3; ++layer) {
    const double o = layer * 6;
    Mask sq = M(img).RoundRect(o + 0.5, o + 0.5, o + 19.5, o + 19.5, 2.5);
    const Tone t = layer == current ? Tone{Hex(0xC04810), Hex(0xFF9A2C), Hex(0xFFD890)}
                                    : Tone{Hex(0x8C94A8), Hex(0xD4DCEC), Hex(0xFFFFFF)};
    art::Part(img, sq, t, 1, 1);
  }
  return img;
}

// A red cross over the square of one layer.
Image HideMark(int layer) {
  Image img(32, 32);
  const double o = layer * 6;
  Mask x = M(img).Capsule(o + 4, o + 4, o + 16, o + 16, 1.6).Add(M(img).Capsule(o + 16, o + 4, o + 4, o + 16, 1.6));
  art::Outline(img, x, art::kWhite);
  art::Fill(img, x, Hex(0xE8202C));
  return img;
}

// Keys go to play (a green light) or to a dialog (red, with a pause sign).
Image ControlLight(bool held) {
  Image img(16, 16);
  const Tone t = held ? Tone{Hex(0x8C1020), Hex(0xE8202C), Hex(0xFF8080)}
                      : Tone{Hex(0x1C7C34), Hex(0x3CD048), Hex(0xA8F8A0)};
  art::Part(img, M(img).Circle(8, 8, 5), t, 1, 1);
  if (held) {
    art::Fill(img, M(img).Rect(6, 5.5, 7.5, 10.5), art::kWhite);
    art::Fill(img, M(img).Rect(8.5, 5.5, 10, 10.5), art::kWhite);
  }
  return img;
}

// The edit-item-text button: a pencil writing a line.
Image TextButton() {
  Image img(32, 16);
  Mask b = M(img).RoundRect(1, 1, 31, 15, 3.5);
  art::Part(img, b, Tone{Hex(0x3C5C8C), Hex(0x6C94C8), Hex(0xB4D0F0)}, 1, 1);
  art::Fill(img, M(img).Rect(5, 11, 17, 12), art::kWhite);
  Mask pencil = M(img).Poly({{14, 11}, {16, 8}, {26, 3}, {28, 6}, {18, 11}});
  art::Outline(img, pencil);
  art::Fill(img, pencil, Hex(0xFFC83C));
  art::Fill(img, M(img).Poly({{14, 11}, {16, 8}, {17.5, 10.5}}), Hex(0xFFE0B0));
  art::Fill(img, M(img).Poly({{25, 3.5}, {26, 3}, {28, 6}, {27, 6.5}}), Hex(0xFF7C9C));
  return img;
}

}  // namespace

void BuildEditSheet(const Paths& p) {
  Image sheet(32, 384);
  sheet.Draw(SolidMarker(), 0, 0);
  sheet.Draw(Button(0, false), 0, 32);
  sheet.Draw(Button(1, false), 16, 32);
  sheet.Draw(Button(2, false), 0, 48);
  sheet.Draw(Button(3, false), 16, 48);
  sheet.Draw(PlatformMarker(), 0, 64);
  sheet.Draw(Folder(true), 0, 96);
  sheet.Draw(Folder(false), 16, 96);
  sheet.Draw(MapHome(), 0, 112);
  sheet.Draw(Picture(), 16, 112);
  for (int layer = 0; layer < 3; ++layer) sheet.Draw(LayerIndicator(layer), 0, 128 + 32 * layer);
  sheet.Draw(ControlLight(false), 0, 224);
  sheet.Draw(ControlLight(true), 16, 224);
  sheet.Draw(TextButton(), 0, 240);
  sheet.Draw(Button(0, true), 0, 256);
  sheet.Draw(Button(1, true), 16, 256);
  sheet.Draw(Button(2, true), 0, 272);
  sheet.Draw(Button(3, true), 16, 272);
  for (int layer = 0; layer < 3; ++layer) sheet.Draw(HideMark(layer), 0, 288 + 32 * layer);
  WriteBitmap(p, "edit.bmp", sheet);
}

}  // namespace content
