// actor.bmp and the three player sheets, laid out by the rectangles of
// stuff.cfg: each picture goes where the game will look for it (the base
// rectangle of a kind, then its frames 64 pixels apart to the right), so
// moving a sprite is a change of stuff.cfg alone. Two pictures that would
// overlap stop the build.
#include <algorithm>
#include <functional>
#include <map>

#include "content.h"
#include "sprites.h"

namespace content {
namespace {

using sprites::Look;

// Pictures waiting to be placed on one sheet.
class Layout {
 public:
  explicit Layout(std::string sheet) : sheet_(std::move(sheet)) {}

  // Places a picture drawn by `draw` (called once) at (x, y); the same
  // name at the same place may be placed again (kinds that share a sprite).
  void Put(const std::string& name, int x, int y, int w, int h, std::function<art::Image()> draw) {
    for (const Item& it : items_) {
      if (it.name == name && it.x == x && it.y == y) return;
      const bool overlap = x < it.x + it.w && it.x < x + w && y < it.y + it.h && it.y < y + h;
      if (overlap) {
        throw Error(sheet_ + ": " + name + " at (" + std::to_string(x) + "," + std::to_string(y) + ") overlaps " +
                    it.name + " at (" + std::to_string(it.x) + "," + std::to_string(it.y) + ")");
      }
    }
    if (x < 0 || y < 0) throw Error(sheet_ + ": " + name + " lies outside the sheet");
    items_.push_back(Item{name, x, y, w, h, std::move(draw)});
  }

  art::Image Render() const {
    int w = 0, h = 0;
    for (const Item& it : items_) {
      w = std::max(w, it.x + it.w);
      h = std::max(h, it.y + it.h);
    }
    art::Image sheet(w, h);
    for (const Item& it : items_) {
      art::Image pic = it.draw();
      if (pic.W() != it.w || pic.H() != it.h) throw Error(sheet_ + ": " + it.name + " has the wrong size");
      sheet.Draw(pic, it.x, it.y);
    }
    return sheet;
  }

 private:
  struct Item {
    std::string name;
    int x, y, w, h;
    std::function<art::Image()> draw;
  };
  std::string sheet_;
  std::vector<Item> items_;
};

const Rect& Need(const std::array<Rect, 31>& dude, int kind, int w, int h) {
  const Rect& r = dude[kind];
  if (!r.set) throw Error("stuff.cfg gives no rectangle for dude kind " + std::to_string(kind));
  if (r.Width() != w || r.Height() != h) {
    throw Error("stuff.cfg: dude kind " + std::to_string(kind) + " must be " + std::to_string(w) + " x " +
                std::to_string(h) + " pixels");
  }
  return r;
}

const Rect& NeedFx(const Stuff& st, int kind, int w, int h) {
  const Rect& r = st.fx[kind];
  if (!r.set || r.Width() != w || r.Height() != h) {
    throw Error("stuff.cfg: FX kind " + std::to_string(kind) + " must be given as " + std::to_string(w) + " x " +
                std::to_string(h));
  }
  return r;
}

const Rect& NeedDecal(const Stuff& st, int kind, int w, int h) {
  const Rect& r = st.decal[kind];
  if (!r.set || r.Width() != w || r.Height() != h) {
    throw Error("stuff.cfg: decal " + std::to_string(kind) + " must be given as " + std::to_string(w) + " x " +
                std::to_string(h));
  }
  return r;
}

// The small hero's frames (also on every player sheet, for the pipe).
void PutSmallHero(Layout& l, const Rect& r) {
  for (int f = 0; f <= 6; ++f)
    l.Put("small hero " + std::to_string(f), r.left + 64 * f, r.top, 64, 64, [f] { return sprites::HeroSmall(f); });
}

art::Image PlayerSheet(const Stuff& st, Look look, const std::string& name) {
  const Rect& big = Need(st.dude, 0, 64, 128);
  for (int k : {15, 25}) {
    const Rect& r = Need(st.dude, k, 64, 128);
    if (r.left != big.left || r.top != big.top) {
      throw Error("stuff.cfg: the player forms 0, 15 and 25 must share one rectangle (each has its own sheet)");
    }
  }
  Layout l(name);
  for (int f = 0; f < 3; ++f)
    l.Put("upper " + std::to_string(f), big.left + 64 * f, big.top, 64, 64,
          [f, look] { return sprites::HeroUpper(f, look); });
  for (int f = 0; f < 4; ++f)
    l.Put("lower " + std::to_string(f), big.left + 64 * f, big.top + 64, 64, 64,
          [f, look] { return sprites::HeroLower(f, look); });
  for (int f = 0; f < 3; ++f)
    l.Put("overlay " + std::to_string(f), big.left + 256 + 64 * f, big.top, 64, 128,
          [f, look] { return sprites::HeroOverlay(f, look); });
  l.Put("attack high", big.left + 448, big.top, 128, 64, [look] { return sprites::HeroAttack(true, look); });
  l.Put("attack low", big.left + 448, big.top + 64, 128, 64, [look] { return sprites::HeroAttack(false, look); });
  PutSmallHero(l, Need(st.dude, 3, 64, 64));
  return l.Render();
}

// Kind k's frames from its base rectangle.
void PutFrames(Layout& l, const Stuff& st, int kind, int frames, int w, int h,
               const std::function<art::Image(int)>& draw, const std::string& name) {
  const Rect& r = Need(st.dude, kind, w, h);
  for (int f = 0; f < frames; ++f)
    l.Put(name + " " + std::to_string(f), r.left + 64 * f, r.top, w, h, [draw, f] { return draw(f); });
}

art::Image ActorSheet(const Stuff& st) {
  Layout l("actor.bmp");
  // Fixed places the drawing code of the game names itself.
  l.Put("coin", 192, 192, 64, 64, sprites::Coin);
  l.Put("growing 2", 256, 256, 64, 128, [] { return sprites::HeroGrowing(2); });
  l.Put("growing 1", 320, 256, 64, 128, [] { return sprites::HeroGrowing(1); });
  l.Put("finish flag", 576, 512, 64, 64, sprites::FinishFlag);

  // Dudes. The big forms are drawn from the player sheet; a copy of the
  // big hero stands at their rectangle here too, for the moment a powered
  // hero is drawn from this sheet while still changing size.
  const Rect& big = Need(st.dude, 0, 64, 128);
  l.Put("big hero", big.left, big.top, 64, 128, [] { return sprites::HeroBig(Look::kPlain); });
  PutSmallHero(l, Need(st.dude, 3, 64, 64));
  PutFrames(l, st, 1, 2, 64, 64, sprites::Pulvik, "pulvik");
  PutFrames(l, st, 2, 4, 64, 64, sprites::PulvikBody, "body");
  PutFrames(l, st, 4, 1, 64, 64, [](int) { return sprites::Mushroom(false); }, "green mushroom");
  PutFrames(l, st, 5, 1, 64, 64, [](int) { return sprites::Mushroom(true); }, "red mushroom");
  PutFrames(l, st, 6, 1, 64, 64, [](int) { return sprites::HeroGhost(); }, "dead hero");
  PutFrames(l, st, 7, 2, 64, 64, [](int f) { return sprites::Tessle(false, f); }, "greentessle");
  PutFrames(l, st, 8, 2, 64, 64, [](int f) { return sprites::Tessle(true, f); }, "redtessle");
  PutFrames(l, st, 9, 4, 64, 64, [](int f) { return sprites::Shell(false, f); }, "green shell");
  PutFrames(l, st, 10, 4, 64, 64, [](int f) { return sprites::Shell(true, f); }, "red shell");
  PutFrames(l, st, 11, 4, 64, 64, [](int f) { return sprites::ShellSpin(false, f); }, "green spin");
  PutFrames(l, st, 12, 4, 64, 64, [](int f) { return sprites::ShellSpin(true, f); }, "red spin");
  PutFrames(l, st, 13, 1, 64, 64, [](int) { return sprites::ShellFlipped(false); }, "green flipped");
  PutFrames(l, st, 14, 1, 64, 64, [](int) { return sprites::ShellFlipped(true); }, "red flipped");
  PutFrames(l, st, 16, 1, 64, 64, [](int) { return sprites::BatItem(); }, "bat");
  PutFrames(l, st, 17, 1, 64, 64, [](int) { return sprites::BatItem(); }, "bat");
  PutFrames(l, st, 18, 2, 64, 64, sprites::PButton, "pbutton");
  PutFrames(l, st, 19, 1, 64, 64, [](int) { return sprites::PButtonPressed(); }, "pressed pbutton");
  PutFrames(l, st, 20, 1, 128, 128, [](int) { return sprites::Dramok(); }, "dramok");
  PutFrames(l, st, 21, 2, 64, 64, sprites::ChainHead, "chain head");
  PutFrames(l, st, 22, 1, 64, 64, [](int) { return sprites::ChainLink(); }, "chain link");
  PutFrames(l, st, 23, 1, 64, 64, [](int) { return sprites::ChainLink(); }, "chain link");
  PutFrames(l, st, 24, 1, 64, 64, [](int) { return sprites::MalletItem(); }, "mallet");
  for (int k = 26; k <= 30; ++k) PutFrames(l, st, k, 1, 64, 64, [](int) { return sprites::Mystery(); }, "mystery");

  // FX particles: 2 x 2 blocks of 32-pixel frames (blood has a second
  // block 128 right and down); the box coin is 2 frames of 64.
  auto put_block = [&](const std::string& name, int x, int y, const std::function<art::Image(int)>& draw) {
    for (int f = 0; f < 4; ++f)
      l.Put(name + " " + std::to_string(f), x + 32 * (f % 2), y + 32 * (f / 2), 32, 32, [draw, f] { return draw(f); });
  };
  {
    const Rect& r = NeedFx(st, 0, 32, 32);
    put_block("blood", r.left, r.top, [](int f) { return sprites::BloodDrop(0, f); });
    put_block("blood alt", r.left + 128, r.top + 128, [](int f) { return sprites::BloodDrop(1, f); });
  }
  for (int k = 1; k <= 4; ++k) {
    const Rect& r = NeedFx(st, k, 32, 32);
    put_block("debris " + std::to_string(k), r.left, r.top, [k](int f) { return sprites::Debris(k, f); });
  }
  {
    const Rect& r = NeedFx(st, 5, 64, 64);
    for (int f = 0; f < 2; ++f)
      l.Put("box coin " + std::to_string(f), r.left + 64 * f, r.top, 64, 64, [f] { return sprites::BoxCoin(f); });
  }
  for (int k = 6; k <= 7; ++k) {
    const Rect& r = NeedFx(st, k, 32, 32);
    put_block("sparkle " + std::to_string(k), r.left, r.top, [k](int f) { return sprites::Sparkle(k, f); });
  }

  // Decals, at the sizes the game clips them to; 10 and 11 are the HUD.
  auto put_decal = [&](int k, int w, int h) {
    const Rect& r = NeedDecal(st, k, w, h);
    l.Put("decal " + std::to_string(k), r.left, r.top, w, h, [k] { return sprites::Decal(k); });
  };
  put_decal(0, 64, 64);
  for (int k = 1; k <= 3; ++k) put_decal(k, 64, 32);
  for (int k = 4; k <= 9; ++k) put_decal(k, 32, 32);
  for (int k = 12; k <= 14; ++k) put_decal(k, 64, 32);
  for (int k = 15; k <= 20; ++k) put_decal(k, 32, 32);
  put_decal(21, 64, 64);
  put_decal(22, 64, 64);
  {
    const Rect& r = NeedDecal(st, 10, 44, 44);
    l.Put("coin icon", r.left, r.top, 44, 44, sprites::CoinIcon);
    const Rect& q = NeedDecal(st, 11, 44, 44);
    l.Put("lives icon", q.left, q.top, 44, 44, sprites::LivesIcon);
  }
  return l.Render();
}

}  // namespace

void BuildActorSheets(const Paths& p, const Stuff& stuff) {
  WriteBitmap(p, "player.bmp", PlayerSheet(stuff, Look::kPlain, "player.bmp"));
  WriteBitmap(p, "player2.bmp", PlayerSheet(stuff, Look::kBat, "player2.bmp"));
  WriteBitmap(p, "player3.bmp", PlayerSheet(stuff, Look::kMallet, "player3.bmp"));
  WriteBitmap(p, "actor.bmp", ActorSheet(stuff));
}

}  // namespace content
