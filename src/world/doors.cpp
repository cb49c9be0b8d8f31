// Doors, pipes and named locations.
//
// A door's item text is "name" or "name,target"; a pipe's is "name,target".
// A target is a door or pipe of the same map, or "folder\file:name" for one
// in another map. Those targets come from map files that players exchange,
// so a target that names another map is checked before anything is opened:
// it must name a folder below the application folder (no "..", "." or
// absolute path) and a file name, and the only thing that can follow from
// it is reading that folder's ".qgm" map through LoadMap. A map of the
// maker's own folder may also name maps of that folder (ParseMapTarget);
// nothing else.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "base/numeric.h"
#include "base/text.h"
#include "game/folders.h"
#include "game/game.h"
#include "player/player.h"
#include "world/numbers.h"
#include "world/world.h"
#include "base/paths.h"

namespace world {
namespace {

// Where the player goes when the map has no door of the location's name.
constexpr int16_t kLostX = 1;
constexpr int16_t kLostY = -2;

// A pipe passage is this many pixels into the entry pipe and as many out of
// the exit pipe.
constexpr double kPassage = 192;
// Pixels a pipe moves the player per unit of FrameScale.
constexpr double kPipeSpeed = 10;

constexpr const char* kFolderMissing = "Folder does not exist.";
constexpr const char* kFileMissing = "File does not exist.";
constexpr const char* kBadDoor = "Bad door target.";
constexpr const char* kBadPipe = "Bad pipe target.";

// A pipe's name as exit pipes are looked up: its text up to the first comma,
// or the whole text when there is no comma or the comma comes first.
std::string_view ExitPipeName(std::string_view text) {
  const size_t comma = text.find(',');
  return comma == std::string_view::npos || comma == 0 ? text : text.substr(0, comma);
}

// The text after the first comma ("" when there is none).
std::string AfterComma(std::string_view text) {
  const size_t comma = text.find(',');
  return comma == std::string_view::npos ? std::string() : std::string(text.substr(comma + 1));
}

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && base::EqualsIgnoreCase(text.substr(text.size() - end.size()), end);
}

// A folder part of a target that stays below the application folder: not
// empty, not starting with a backslash (an absolute path), no "." or ".."
// part, and no forward slash (which the file layer would take as another
// separator) or control character anywhere.
bool SafeRelativeFolder(std::string_view folder) {
  if (folder.empty() || folder.front() == '\\') return false;
  for (unsigned char c : folder)
    if (c < 32 || c == '/') return false;
  size_t start = 0;
  while (start <= folder.size()) {
    size_t end = folder.find('\\', start);
    if (end == std::string_view::npos) end = folder.size();
    const std::string_view part = folder.substr(start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// "folder\file:name" split into the full folder, the map file and the
// name of the door or pipe in it. Empty when the target is malformed or would
// lead outside the folders it may name.
struct MapTarget {
  std::string folder;
  std::string file;
  std::string name;
};

// The folder part is below the application folder, except in a map of the
// maker's own folder: there it is looked up below the maker's folder first
// and below the application folder next (the first that holds the map
// wins), and a target without a folder part ("file:name") names a map at
// the top of the maker's folder.
std::optional<MapTarget> ParseMapTarget(Game& g, std::string_view target) {
  const size_t colon = target.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view map = target.substr(0, colon);
  const std::string_view name = target.substr(colon + 1);
  if (map.empty() || name.empty()) return std::nullopt;
  const bool maker = game::InMakerFolder(g, g.map.MapFolder);
  const size_t slash = map.rfind('\\');
  std::string_view folder;
  std::string_view file = map;
  if (slash != std::string_view::npos) {
    folder = map.substr(0, slash);
    file = map.substr(slash + 1);
    if (!SafeRelativeFolder(folder)) return std::nullopt;
  } else if (!maker) {
    return std::nullopt;
  }
  if (!base::PlainFileName(file)) return std::nullopt;
  if (file.size() > 4 && EndsWithIgnoreCase(file, ".qgm")) file.remove_suffix(4);

  platform::Files& files = g.files();
  std::vector<std::string> roots;
  if (maker) roots.push_back(game::MakerFolder(g));
  if (!folder.empty()) roots.push_back(files.AppPath());
  std::vector<MapTarget> places;
  for (const std::string& root : roots) {
    MapTarget t;
    t.folder = folder.empty() ? root : base::JoinPath(root, folder);
    t.file = std::string(file) + ".qgm";
    t.name = std::string(name);
    // The checks above keep the folder inside; this holds whatever they miss.
    if (!files.IsInside(t.folder, root)) return std::nullopt;
    places.push_back(std::move(t));
  }
  // The first place that holds the map; else the first whose folder exists
  // (its file is missing), else the last (its folder is).
  for (const MapTarget& t : places)
    if (files.FileExists(base::JoinPath(t.folder, t.file))) return t;
  for (const MapTarget& t : places)
    if (files.FolderExists(t.folder)) return t;
  return places.back();
}

// Opens the map of a target: the folder and the file must exist (each has
// its message), then the map is loaded with the location given. True when
// the map was replaced.
bool LoadTargetMap(Game& g, const MapTarget& t, const std::string& location) {
  platform::Files& files = g.files();
  if (!files.FolderExists(t.folder)) {
    game::Notice(g, kFolderMissing);
    return false;
  }
  files.SetCurrentFolder(t.folder);
  if (!files.FileExists(base::JoinPath(t.folder, t.file))) {
    game::Notice(g, kFileMissing);
    return false;
  }
  return LoadMap(g, t.folder, t.file, location);
}

int16_t Opposite(int16_t piping) {
  switch (piping) {
    case kPipeRight: return kPipeLeft;
    case kPipeUp: return kPipeDown;
    case kPipeLeft: return kPipeRight;
    case kPipeDown: return kPipeUp;
    default: return piping;
  }
}

// The map of a pipe's target could not be loaded: the passage turns round
// and the player comes back out of the pipe it went into, the way it came.
void TurnBack(Game& g) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  // Entering sideways lifted the player by 8 pixels; it comes back down.
  if (m.Piping == kPipeRight || m.Piping == kPipeLeft) {
    p.FineY += 8;
    p.Refit();
  }
  m.Piping = Opposite(m.Piping);
  m.PipeGoesTo.clear();
  m.PipeDistance = 0;
  p.StoreOld();
}

// The end of a pipe target naming another map.
void TravelToOtherMap(Game& g) {
  MapState& m = g.map;
  const std::optional<MapTarget> target = ParseMapTarget(g, m.PipeGoesTo);
  if (!target) {
    game::Notice(g, kBadPipe);
    TurnBack(g);
    return;
  }
  // The exit pipe's name is what PlaceAtExitPipe looks for once the load
  // has read the map; it empties PipeGoesTo (or ends the passage with the
  // player's death). A load that did not happen leaves it set.
  m.PipeGoesTo = target->name;
  LoadTargetMap(g, *target, "|");
  if (m.AntiGimbo && !m.PipeGoesTo.empty()) TurnBack(g);
}

// The passage is over: the player steps out of the exit pipe.
void LeavePipe(Game& g) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  m.AntiGimbo = false;
  if (m.Piping == kPipeLeft) g.player.GoingRight = false;
  if (m.Piping == kPipeRight) g.player.GoingRight = true;
  if (m.Piping == kPipeDown) p.Fall = 1.0;
  m.PipeDistance = 0;
}

// Puts the player (its form set already) at the door in cell (x, y), the
// camera with it.
void StandAtDoor(Game& g, int16_t kind, int x, int y) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  p.X = static_cast<int16_t>(x);
  p.Y = static_cast<int16_t>(y);
  p.FromX = p.X;
  p.FromY = p.Y;
  // A tall player stands with its feet in the door's row.
  if (kind != actors::kSmallPlayer) p.Y -= 1;
  m.camY = base::Nearest32((p.moreTall + 1) / 2.0 * 32 + p.Y * double{kCellPixels});
}

// The door a level is left by: its name is "exit".
constexpr std::string_view kExitDoor = "exit";
constexpr std::string_view kCheckpoint = "checkpoint";

bool CheckpointAt(const Game& g, int x, int y) {
  return InMap(g, x, y) && g.map.ItemStatus(x, y) == kItemDoor && IsCheckpointName(g.map.ItemInfo(x, y));
}

// The column the player's middle is in.
int MiddleColumn(const actors::DudeInfo& p) {
  return static_cast<int>(std::floor((WorldPixel(p.X, p.FineX) + p.moreWide * double{kCellPixels} / 2) / kCellPixels));
}

}  // namespace

bool IsCheckpointName(std::string_view door_text) {
  const std::string_view name = DoorName(door_text);
  return name.size() >= kCheckpoint.size() && base::EqualsIgnoreCase(name.substr(0, kCheckpoint.size()), kCheckpoint);
}

void NoteProgress(Game& g) {
  MapState& m = g.map;
  const actors::DudeInfo& p = g.dudes.Dude[0];
  g.session.Visit.played_ms += g.clock.mlngElapsed;
  if (p.Kind == actors::kDeadPlayer || m.AntiGimbo) return;
  // The columns from the last one seen to this one: a fast run passes a
  // checkpoint between two frames. A jump of more (a door, a pipe, the
  // editor's hand) passes nothing on the way.
  const int column = MiddleColumn(p);
  int from = m.CheckColumn < 0 || std::abs(column - m.CheckColumn) > 2 ? column : m.CheckColumn;
  m.CheckColumn = column;
  const int step = column >= from ? 1 : -1;
  for (int x = from;; x += step) {
    if (x >= 0 && x <= m.X_MAX) {
      for (int y = 0; y <= m.Y_MAX; ++y) {
        if (!CheckpointAt(g, x, y) || (m.CheckpointX == x && m.CheckpointY == y)) continue;
        m.CheckpointX = x;
        m.CheckpointY = y;
      }
    }
    if (x == column) break;
  }
}

void RiseAgain(Game& g) {
  const MapState& m = g.map;
  if (!CheckpointAt(g, m.CheckpointX, m.CheckpointY)) {
    LocatePlayer(g, actors::kSmallPlayer, "");
    return;
  }
  const int x = m.CheckpointX, y = m.CheckpointY;
  LocatePlayer(g, actors::kSmallPlayer, "alreadythere");
  StandAtDoor(g, actors::kSmallPlayer, x, y);
}

std::string_view DoorName(std::string_view text) { return text.substr(0, text.find(',')); }

PipeWay PipeEntryWay(std::string_view text) {
  if (text.empty()) return kPipeDown;
  switch (text[0]) {
    case '0': return kPipeStill;
    case '1': return kPipeRight;
    case '2': return kPipeUp;
    case '3': return kPipeLeft;
    default: return kPipeDown;
  }
}

void LocatePlayer(Game& g, int16_t kind, const std::string& location) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  m.Piping = kPipeStill;
  p.FineX = 0;
  p.FineY = 0;
  const std::string name = location.empty() ? "start" : location;
  m.LockCamera = false;
  player::SetPlayerKind(g, kind);
  if (name == "alreadythere") return;

  for (int y = 0; y <= m.Y_MAX; ++y) {
    for (int x = 0; x <= m.X_MAX; ++x) {
      if (m.ItemStatus(x, y) != kItemDoor || !base::EqualsIgnoreCase(DoorName(m.ItemInfo(x, y)), name)) continue;
      StandAtDoor(g, kind, x, y);
      return;
    }
  }
  p.X = kLostX;
  p.Y = kLostY;
  p.FromX = 0;
  p.FromY = 0;
  game::Log(g, "WARNING: Couldn't find location '" + name + "'.");
  m.camY = 0;
}

void UseDoor(Game& g, int x, int y) {
  if (!InMap(g, x, y)) return;
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const std::string text = g.map.ItemInfo(x, y);
  // Not while jumping or falling, nor standing across the middle of the
  // cell boundary region, nor at a door that leads nowhere.
  if (std::abs(p.Fall) > 2 || (p.FineX >= 24 && p.FineX <= 40) || !Contains(text, ',')) return;
  const std::string target = AfterComma(text);
  if (!Contains(target, ':')) {
    LocatePlayer(g, p.Kind, target);
    return;
  }
  const std::optional<MapTarget> t = ParseMapTarget(g, target);
  if (!t) {
    game::Notice(g, kBadDoor);
    return;
  }
  // Leaving a level through its exit finishes it (not in the editor).
  const bool finish = !g.session.EditMode && !g.map.LevelMap.empty() &&
                      base::EqualsIgnoreCase(DoorName(text), kExitDoor);
  const game::LevelVisit visit = g.session.Visit;
  if (!LoadTargetMap(g, *t, t->name)) return;
  actors::SpawnAllMonsters(g, actors::kCreateEditor);
  if (finish) {
    g.session.Cleared = visit;
    game::Announce(g, game::Event::kLevelFinished);
  }
}

void EnterPipe(Game& g, int x, int y, bool no_floor_needed) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  if (!InMap(g, x, y) || m.ItemStatus(x, y) != kItemPipe) return;
  const std::string text = m.ItemInfo(x, y);
  if (p.Kind == actors::kDeadPlayer || m.AntiGimbo) return;
  if (!no_floor_needed && !g.player.onFloor) return;
  if (!(p.FineX > 5 && p.FineX < 59) || !Contains(text, ',')) return;

  player::ThrowHeld(g);
  if (Contains(text, ':') && g.map.ChangeMade) {
    // The pipe is remembered: whatever the answer, this pipe is the one
    // entered afterwards (EnterAskedPipe).
    m.PipeAsked = true;
    m.AskedPipeX = x;
    m.AskedPipeY = y;
    m.AskedPipeNoFloor = no_floor_needed;
    m.AskedPlayerX = p.X;
    m.AskedPlayerY = p.Y;
    game::Ask(g, game::Question::kPipeChanges);
    return;
  }

  m.Piping = PipeEntryWay(text);
  if (m.Piping == kPipeRight || m.Piping == kPipeLeft) p.FineY -= 8;
  m.PipeGoesTo = AfterComma(text);
  m.AntiGimbo = true;
  p.Fall = 0;
  p.Speed = 0;
  m.PipeDistance = 0;
  m.nowPipeX = x;
  m.nowPipeY = y;
}

bool EnterAskedPipe(Game& g) {
  MapState& m = g.map;
  if (!m.PipeAsked) return false;
  m.PipeAsked = false;
  // Only from where the question was asked: a save finished later, after
  // the player has moved on, enters nothing.
  const actors::DudeInfo& p = g.dudes.Dude[0];
  if (p.X != m.AskedPlayerX || p.Y != m.AskedPlayerY) return false;
  EnterPipe(g, m.AskedPipeX, m.AskedPipeY, m.AskedPipeNoFloor);
  return true;
}

void PlaceAtExitPipe(Game& g) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  for (int y = 0; y <= m.Y_MAX; ++y) {
    for (int x = 0; x <= m.X_MAX; ++x) {
      if (m.ItemStatus(x, y) != kItemPipe) continue;
      const std::string& text = m.ItemInfo(x, y);
      if (!base::EqualsIgnoreCase(ExitPipeName(text), m.PipeGoesTo)) continue;

      m.PipeGoesTo.clear();
      m.nowPipeX = x;
      m.nowPipeY = y;
      // The player comes out the other way from the way the pipe is
      // entered.
      int col = x, row = y;
      double fine_x = 32, fine_y = 0;
      switch (PipeEntryWay(text)) {
        case kPipeRight:  // opens to the left: the player comes out moving left
          col = x + 2, fine_x = 10, row = y - p.moreTall + 1, fine_y = -8;
          m.Piping = kPipeLeft;
          break;
        case kPipeUp:  // opens downwards
          row = y - 2, fine_y = p.moreTall < 2 ? 0 : -20;
          m.Piping = kPipeDown;
          break;
        case kPipeLeft:  // opens to the right
          col = x - 2, fine_x = -10, row = y - p.moreTall + 1, fine_y = -8;
          m.Piping = kPipeRight;
          break;
        default:  // opens upwards
          row = y - p.moreTall + 3;
          m.Piping = kPipeUp;
          break;
      }
      p.X = static_cast<int16_t>(col);
      p.Y = static_cast<int16_t>(row);
      p.FineX = fine_x;
      p.FineY = fine_y;
      m.PipeDistance = 0;
      p.StoreOld();

      // The camera jumps to where the player will be once out of the pipe.
      m.camX = base::Nearest32(WorldPixel(p.X, p.FineX) + p.moreWide * 32.0);
      m.camY = base::Nearest32((p.moreTall + 1) / 2.0 * 32 + p.Y * double{kCellPixels});
      switch (m.Piping) {
        case kPipeRight: m.camX += static_cast<int32_t>(kPassage); break;
        case kPipeUp: m.camY -= static_cast<int32_t>(kPassage); break;
        case kPipeLeft: m.camX -= static_cast<int32_t>(kPassage); break;
        case kPipeDown: m.camY += static_cast<int32_t>(kPassage); break;
        default: break;
      }
      ClampCamera(g);
      g.player.onFloor = false;
      return;
    }
  }
  m.AntiGimbo = false;
  player::KillPlayer(g);
}

void PipeTravel(Game& g) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  if (!g.clock.GamePaused) {
    p.StoreOld();
    const double step = kPipeSpeed * g.clock.FrameScale;
    switch (m.Piping) {
      case kPipeRight: p.FineX += step; break;
      case kPipeUp: p.FineY -= step; break;
      case kPipeLeft: p.FineX -= step; break;
      case kPipeDown: p.FineY += step; break;
      default: break;
    }
    m.PipeDistance += step;
    p.Refit();
  }
  if (m.PipeDistance <= kPassage) return;
  if (m.PipeGoesTo.empty()) {
    LeavePipe(g);
  } else if (Contains(m.PipeGoesTo, ':')) {
    TravelToOtherMap(g);
  } else {
    PlaceAtExitPipe(g);
  }
}

}  // namespace world
