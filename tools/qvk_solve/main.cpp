// qvk-solve: is a level finishable from its start to its exit door, and with
// which inputs? It plays the deterministic headless game in this process,
// tries blocks of held keys a few frames at a time (towards the exit first),
// drops every block that kills the player, backs up out of dead ends, keeps
// the run that got nearest the exit, and writes the inputs it found as a
// runner script (qvk --headless --script).
//
// A Game cannot be copied (its grids and surfaces are owned, not shared), so
// the search takes its snapshots with fork(): a child process is a
// copy-on-write copy of the whole game, the platform's clock and random
// generator included. The search is depth first; every level of it is one
// waiting process, and the children run one at a time, so the machine's other
// work keeps its cores. What the processes share (the states already seen,
// the frame count, the furthest run) lives in one shared mapping.
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "actors/dude_kinds.h"
#include "base/text.h"
#include "console/console.h"
#include "game/game.h"
#include "shell/shell_state.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "platform/host_io.h"
#include "platform/text_encoding.h"
#include "shell/shell.h"
#include "world/numbers.h"
#include "world/world.h"

namespace {

constexpr int kFound = 0;
constexpr int kNotFound = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: qvk-solve MAP [OPTION]...\n"
    "Searches the inputs that take the player from MAP's door \"start\" to its\n"
    "exit, without dying, and writes them as a runner script.\n"
    "\n"
    "  --root DIR         the game folder (its content is in DIR/default)\n"
    "  --exit NAME        the door or pipe to reach (default: exit)\n"
    "  --prelude FILE     script lines that bring the game to the level, in place\n"
    "                     of the title menu's START and 'console map MAP'\n"
    "  --out FILE         where the script goes (default: standard output)\n"
    "  --block N          frames per block of held keys (default 8)\n"
    "  --branch N         blocks tried from each state, best first (default 2)\n"
    "  --max-frames N     give up after playing N frames in all (default 300000)\n"
    "  --verbose          report the progress on standard error\n"
    "  --seed N, --frame-ms N   as for qvk --headless (defaults 1 and 16)\n"
    "\n"
    "Exit 0: found, the script is written. Exit 1: not found; the script that\n"
    "got furthest is written instead, its first line saying so. Exit 2: bad\n"
    "arguments or a prelude the game cannot play.\n";

// ---- Held keys. A block holds a set of keys for its frames; the script
// gets a keydown or keyup line where the set changes.
enum KeyBit : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kJump = 16 };
static_assert(unsigned{kLeft} == input::kEntryLeft && unsigned{kRight} == input::kEntryRight &&
              unsigned{kUp} == input::kEntryUp && unsigned{kDown} == input::kEntryDown);
struct KeyCode {
  unsigned bit;
  int code;
};
constexpr KeyCode kKeys[] = {{kLeft, 37}, {kRight, 39}, {kUp, 38}, {kDown, 40}, {kJump, 32}};
// The blocks tried from every state, in the order ties are broken.
constexpr unsigned kActions[] = {kRight, kRight | kJump, kJump, kLeft | kJump, kLeft, 0, kUp, kDown};

// ---- What the processes share.
constexpr size_t kSeenSlots = size_t{1} << 21;
constexpr size_t kBestScriptBytes = size_t{4} << 20;
struct Shared {
  int64_t frames;           // played by every process together
  int64_t best_distance;    // of the furthest run so far
  int64_t best_frames;      // its length
  int64_t reported;         // the last distance --verbose printed
  size_t best_script_size;
  bool found;
  volatile sig_atomic_t stop;  // SIGTERM or SIGINT: finish with what was found
  uint64_t seen[kSeenSlots];  // states already searched from (0 = empty slot)
  char best_script[kBestScriptBytes];
};
Shared* shared = nullptr;

// Marks a state seen; false when it was seen before (or the table is full).
bool MarkSeen(uint64_t key) {
  key |= 1;  // never 0
  size_t i = (key * 0x9E3779B97F4A7C15ull) >> 43;
  for (size_t n = 0; n < 64; ++n, i = (i + 1) & (kSeenSlots - 1)) {
    if (shared->seen[i] == key) return false;
    if (shared->seen[i] == 0) {
      shared->seen[i] = key;
      return true;
    }
  }
  return false;
}

struct Settings {
  std::string map;        // file name in default/, with .qgm
  std::string exit_name;  // the door or pipe to reach
  std::string target;     // the map it leads to, lower case, with .qgm
  int block = 8;
  size_t branch = 2;
  int64_t max_frames = 300000;
  std::string out;
  bool verbose = false;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string WithQgm(std::string name) {
  if (!Lower(name).ends_with(".qgm")) name += ".qgm";
  return name;
}

// One running game and the script lines that brought it here.
class Play {
 public:
  Play(platform::HeadlessHost& host, Game& g) : host_(host), g_(g) {}

  std::vector<std::string> lines;
  int64_t frames = 0;

  // Runs one frame; false when the game ended or failed.
  bool Frame() {
    if (!g_.shell.brunning) return false;
    host_.clock().Advance(host_.frame_ms());
    try {
      shell::RunFrame(g_);
    } catch (const std::exception& e) {
      g_.shell.FrameError = e.what();
    }
    ++frames;
    ++shared->frames;
    return g_.shell.FrameError.empty() && g_.shell.brunning;
  }

  bool Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i)
      if (!Frame()) return false;
    return true;
  }

  void Key(int code, bool down) {
    platform::Event e;
    e.type = down ? platform::EventType::kKeyDown : platform::EventType::kKeyUp;
    e.code = static_cast<int16_t>(code);
    host_.events().Push(e);
  }

  // Plays one prelude line as the runner does; false with the reason for a
  // line this tool does not play.
  bool PlayLine(const std::string& line, std::string& why) {
    const std::vector<std::string_view> w = base::Words(line);
    if (w.empty() || w[0] == "dudes") return true;
    if (w[0][0] == '#' || w[0] == "state") {
      lines.push_back(line);  // kept: a longer run may be built on this one
      return true;
    }
    int64_t n = 0;
    if (w[0] == "frames" && w.size() == 2 && base::ParseInt(w[1], n) && n >= 0) {
      lines.push_back(line);
      if (!Frames(n)) {
        why = "the game ended or failed";
        return false;
      }
      return true;
    }
    if ((w[0] == "keydown" || w[0] == "keyup") && w.size() == 2 && base::ParseInt(w[1], n) && n >= 0 && n <= 255) {
      lines.push_back(line);
      Key(static_cast<int>(n), w[0] == "keydown");
      return true;
    }
    if (w[0] == "console" && w.size() > 1) {
      lines.push_back(line);
      std::string rest(base::TrimSpaces(std::string_view(line).substr(line.find("console") + 7)));
      console::EnterLine(g_, platform::Utf8ToCp1252(rest));
      return true;
    }
    why = "only frames, keydown, keyup, console, state, dudes and comment lines are played here";
    return false;
  }

  // Holds the keys of a block: a line and an event for each key that changes.
  void Hold(unsigned keys) {
    for (const KeyCode& k : kKeys) {
      const bool now = (keys & k.bit) != 0, before = (held_ & k.bit) != 0;
      if (now == before) continue;
      Key(k.code, now);
      lines.push_back(std::string(now ? "keydown " : "keyup ") + std::to_string(k.code));
    }
    held_ = keys;
  }

  // Runs up to n frames, stopping early when the player dies or the map
  // changes; then, while the player travels inside a pipe, on until it is
  // out. The frames run go into the script as one line.
  void RunBlock(int n, const std::string& start_map) {
    int64_t ran = 0;
    auto over = [&] { return Dead() || Lower(g_.map.MapName) != start_map; };
    while (ran < n && !over()) {
      if (!Frame()) break;
      ++ran;
    }
    for (int i = 0; i < 400 && g_.map.AntiGimbo && !over(); ++i) {
      if (!Frame()) break;
      ++ran;
    }
    if (ran > 0) lines.push_back("frames " + std::to_string(ran));
  }

  bool Dead() const { return g_.dudes.Dude[0].Kind == actors::kDeadPlayer || g_.session.nLives < lives_at_start; }

  std::string Script(const std::string& first_line) const {
    std::string s = first_line;
    for (const std::string& l : lines) s += l + "\n";
    // The keys go up, the new map settles, and the state is printed.
    for (const KeyCode& k : kKeys)
      if (held_ & k.bit) s += "keyup " + std::to_string(k.code) + "\n";
    s += "frames 10\nstate\n";
    return s;
  }

  int16_t lives_at_start = 0;
  unsigned held() const { return held_; }

 private:
  platform::HeadlessHost& host_;
  Game& g_;
  unsigned held_ = 0;
};

struct Goal {
  int x = -1, y = -1;
};

// The door or pipe named name that leads to another map; fills the target.
bool FindExit(const Game& g, Settings& s, Goal& goal, std::string& why) {
  const world::MapState& m = g.map;
  std::vector<std::string> names;
  for (int y = 0; y <= m.Y_MAX; ++y) {
    for (int x = 0; x <= m.X_MAX; ++x) {
      const int16_t status = m.ItemStatus(x, y);
      if (status != world::kItemDoor && status != world::kItemPipe) continue;
      const std::string& text = m.ItemInfo(x, y);
      const size_t comma = text.find(',');
      if (comma == std::string::npos) continue;
      const std::string name = text.substr(0, comma), to = text.substr(comma + 1);
      const size_t colon = to.find(':');
      if (colon == std::string::npos) continue;  // a door within the map
      names.push_back(name);
      // A pipe's name may be given with or without its direction digit.
      const bool digit = status == world::kItemPipe && !name.empty() && name[0] >= '0' && name[0] <= '3';
      const bool named = base::EqualsIgnoreCase(name, s.exit_name) ||
                         (digit && base::EqualsIgnoreCase(name.substr(1), s.exit_name));
      if (!named || goal.x >= 0) continue;
      std::string file = to.substr(0, colon);
      if (const size_t slash = file.find_last_of("\\/"); slash != std::string::npos) file.erase(0, slash + 1);
      s.target = Lower(WithQgm(file));
      goal.x = x;
      goal.y = y;
    }
  }
  if (goal.x >= 0) return true;
  why = "no door or pipe '" + s.exit_name + "' leads out of " + s.map;
  if (!names.empty()) {
    why += " (those that do:";
    for (const std::string& n : names) why += " " + n;
    why += ")";
  }
  return false;
}

// Pixels from the player to the middle of the goal cell.
int64_t Distance(const Game& g, const Goal& goal) {
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const double px = p.X * 64.0 + p.FineX, py = p.Y * 64.0 + p.FineY;
  return static_cast<int64_t>(std::fabs(px - (goal.x * 64.0 + 32)) + std::fabs(py - (goal.y * 64.0 + 32)));
}

// A state for the seen table: the player's place to 16 pixels, its speed and
// fall roughly, whether it stands, and the keys held.
uint64_t StateKey(const Game& g, unsigned held) {
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const int64_t px = static_cast<int64_t>(std::floor((p.X * 64.0 + p.FineX) / 16));
  const int64_t py = static_cast<int64_t>(std::floor((p.Y * 64.0 + p.FineY) / 16));
  const int64_t speed = std::clamp<int64_t>(static_cast<int64_t>(std::lround(p.Speed / 4)), -15, 15);
  const int64_t fall = std::clamp<int64_t>(static_cast<int64_t>(std::lround(p.Fall / 4)), -15, 15);
  uint64_t k = static_cast<uint64_t>(px & 0xFFFF);
  k = k * 65536 + static_cast<uint64_t>(py & 0xFFFF);
  k = k * 32 + static_cast<uint64_t>(speed + 16);
  k = k * 32 + static_cast<uint64_t>(fall + 16);
  k = k * 2 + (g.player.onFloor ? 1 : 0);
  k = k * 32 + held;
  k = k * 64 + static_cast<uint64_t>(p.Kind & 63);
  return k;
}

class Search {
 public:
  Search(Play& play, Game& g, const Settings& s, const Goal& goal) : play_(play), g_(g), s_(s), goal_(goal) {
    start_map_ = Lower(g_.map.MapName);
  }

  // Searches on from the current state; returns kFound or kNotFound. Each
  // block tried runs in a child process, a snapshot of this one, which
  // searches on from where the block left the player; a block that kills
  // the player, leads into another map or reaches a state already searched
  // ends its child at once (kPruned) and does not count against --branch.
  int From(unsigned held) {
    if (shared->found) return kFound;
    size_t explored = 0;
    for (unsigned action : Order(held)) {
      if (explored >= s_.branch || shared->frames > s_.max_frames || shared->stop) break;
      const int r = InChild([&] {
        Take(action);
        const std::string map = Lower(g_.map.MapName);
        if (play_.Dead()) return kPruned;
        if (map != start_map_) {
          if (map != s_.target) return kPruned;
          Remember(0, "# found by qvk-solve\n");
          shared->found = true;
          return kFound;
        }
        if (!MarkSeen(StateKey(g_, action))) return kPruned;
        return From(action);
      });
      if (r == kFound) return kFound;
      if (r != kPruned) ++explored;
      if (shared->stop) break;
    }
    return kNotFound;
  }

 private:
  static constexpr int kPruned = 3;

  // The blocks to try, most promising first: towards the goal, jumping over
  // what stands in the way, then back; first the key of a door or pipe the
  // player could take. A jump already held cannot start another on the floor.
  std::vector<unsigned> Order(unsigned held) const {
    const actors::DudeInfo& p = g_.dudes.Dude[0];
    std::vector<unsigned> order;
    // A door or pipe the player could take now: its key first (pressed
    // again by Take when it is already held).
    const unsigned entry = input::EntryKeys(g_);
    for (unsigned k : {unsigned{kUp}, unsigned{kDown}, unsigned{kLeft}, unsigned{kRight}})
      if (entry & k) order.push_back(k);
    const bool right = goal_.x * 64 + 32 >= p.X * 64 + p.FineX;
    const unsigned ahead = right ? kRight : kLeft, back = right ? kLeft : kRight;
    // Falling, the jump key does nothing: only the way matters.
    const bool falling = !g_.player.onFloor && p.Fall > 0;
    for (unsigned a : {ahead, ahead | kJump, unsigned{kJump}, 0u, back | kJump, back}) {
      if ((a & kJump) && (falling || ((held & kJump) && g_.player.onFloor))) continue;
      if (std::find(order.begin(), order.end(), a) == order.end()) order.push_back(a);
    }
    return order;
  }

  // Runs f in a forked copy of this process and returns its exit code.
  template <typename F>
  int InChild(F f) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return kNotFound;
    if (pid == 0) {
#ifdef __linux__
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // a search stopped from outside stops whole
#endif
      _exit(f());
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kNotFound;
  }

  void Take(unsigned action) {
    // A door or pipe key already held acts only when it goes down again.
    if (const unsigned again = action & input::EntryKeys(g_) & play_.held(); again != 0) play_.Hold(action & ~again);
    play_.Hold(action);
    play_.RunBlock(s_.block, start_map_);
    const int64_t d = Distance(g_, goal_);
    if (!play_.Dead() && d < shared->best_distance) {
      Remember(d, "# qvk-solve: not finished; the furthest run\n");
      if (s_.verbose && d / 64 < shared->reported / 64) {
        shared->reported = d;
        std::fprintf(stderr, "qvk-solve: %lld pixels to go after %lld frames (%lld searched)\n",
                     static_cast<long long>(d), static_cast<long long>(play_.frames),
                     static_cast<long long>(shared->frames));
      }
    }
  }

  void Remember(int64_t distance, const std::string& first_line) {
    const std::string script = play_.Script(first_line);
    if (script.size() > kBestScriptBytes) return;
    shared->best_distance = distance;
    shared->best_frames = play_.frames;
    std::memcpy(shared->best_script, script.data(), script.size());
    shared->best_script_size = script.size();
  }

  Play& play_;
  Game& g_;
  const Settings& s_;
  Goal goal_;
  std::string start_map_;
};

bool ReadNumber(const char* text, int64_t min, int64_t max, int64_t& out) {
  return base::ParseInt(text, out) && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Options options;
  Settings s;
  s.exit_name = "exit";
  std::string prelude_file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsageText;
      return 0;
    }
    const bool has_value = i + 1 < argc;
    int64_t n = 0;
    auto fail = [&](const std::string& why) {
      std::cerr << "qvk-solve: " << why << "\n" << kUsageText;
      return kUsage;
    };
    if (a == "--verbose") {
      s.verbose = true;
      continue;
    }
    if (a.starts_with("--") && !has_value) return fail(a + " needs a value");
    if (a == "--root") {
      options.root = argv[++i];
    } else if (a == "--exit") {
      s.exit_name = argv[++i];
    } else if (a == "--prelude") {
      prelude_file = argv[++i];
    } else if (a == "--out") {
      s.out = argv[++i];
    } else if (a == "--block") {
      if (!ReadNumber(argv[++i], 1, 1000, n)) return fail("--block needs a number of frames from 1 to 1000");
      s.block = static_cast<int>(n);
    } else if (a == "--branch") {
      if (!ReadNumber(argv[++i], 1, 8, n)) return fail("--branch needs a number from 1 to 8");
      s.branch = static_cast<size_t>(n);
    } else if (a == "--max-frames") {
      if (!ReadNumber(argv[++i], 1, int64_t{1} << 40, n)) return fail("--max-frames needs a positive number");
      s.max_frames = n;
    } else if (a == "--seed") {
      if (!ReadNumber(argv[++i], INT64_MIN, INT64_MAX, n)) return fail("--seed needs a whole number");
      options.seed_given = true;
      options.seed = static_cast<uint64_t>(n);
    } else if (a == "--frame-ms") {
      if (!ReadNumber(argv[++i], 1, 10000, n)) return fail("--frame-ms needs milliseconds from 1 to 10000");
      options.frame_ms = static_cast<int>(n);
    } else if (a.starts_with("--") || !s.map.empty()) {
      return fail("unexpected argument '" + a + "'");
    } else {
      s.map = WithQgm(a);
    }
  }
  if (s.map.empty()) {
    std::cerr << kUsageText;
    return kUsage;
  }

  // The prelude: by default the title menu's START (3 lives, a small
  // player), then the level from the console at its door "start".
  std::string prelude;
  std::string why;
  if (!prelude_file.empty()) {
    if (!platform::ReadHostFile(prelude_file, prelude, &why)) {
      std::cerr << "qvk-solve: " << why << "\n";
      return kUsage;
    }
  } else {
    prelude = "frames 10\nkeydown 13\nframes 1\nkeyup 13\nframes 2\nkeydown 13\nframes 1\nkeyup 13\nframes 10\n"
              "console map " + s.map.substr(0, s.map.size() - 4) + "\nframes 5\nstate\n";
  }

  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) {
    std::cerr << "qvk-solve: no memory for the search\n";
    return kNotFound;
  }
  shared = static_cast<Shared*>(mem);
  shared->best_distance = INT64_MAX;
  shared->reported = INT64_MAX;

  auto host = platform::CreateHeadlessPlatform(options, &why);
  if (!host) {
    std::cerr << "qvk-solve: the game cannot start (" << why << ")\n";
    return kNotFound;
  }
  std::unique_ptr<Game> game = NewGame(&host->Get());
  Game& g = *game;
  if (!shell::StartUp(g, &why)) {
    std::cerr << "qvk-solve: the game cannot start (" << why << ")\n";
    return kNotFound;
  }
  Play play(*host, g);
  {
    size_t n = 0, start = 0;
    while (start < prelude.size()) {
      size_t end = prelude.find('\n', start);
      if (end == std::string::npos) end = prelude.size();
      std::string line = prelude.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      start = end + 1;
      ++n;
      if (!play.PlayLine(line, why)) {
        std::cerr << "qvk-solve: prelude line " << n << ": " << why << ": " << line << "\n";
        shell::Release(g);
        return kUsage;
      }
    }
  }
  if (!base::EqualsIgnoreCase(g.map.MapName, s.map)) {
    std::cerr << "qvk-solve: after the prelude the map is '" << g.map.MapName << "', not " << s.map << "\n";
    shell::Release(g);
    return kUsage;
  }
  if (g.dudes.Dude[0].Kind == actors::kDeadPlayer) {
    std::cerr << "qvk-solve: after the prelude the player is dead\n";
    shell::Release(g);
    return kUsage;
  }
  Goal goal;
  if (!FindExit(g, s, goal, why)) {
    std::cerr << "qvk-solve: " << why << "\n";
    shell::Release(g);
    return kUsage;
  }
  play.lives_at_start = g.session.nLives;
  shared->best_distance = Distance(g, goal);
  std::cerr << "qvk-solve: " << s.map << " from (" << g.dudes.Dude[0].X << "," << g.dudes.Dude[0].Y << ") to '"
            << s.exit_name << "' at (" << goal.x << "," << goal.y << "), into " << s.target << "\n";

  // Stopped from outside, the search ends and the furthest run is written.
  std::signal(SIGTERM, [](int) { shared->stop = 1; });
  std::signal(SIGINT, [](int) { shared->stop = 1; });
  Search search(play, g, s, goal);
  MarkSeen(StateKey(g, 0));
  // The search draws no back or top layer: they only paint, and painting
  // is most of a frame's time.
  g.gfx.HideBack = g.gfx.HideTop = true;
  const int result = search.From(0);
  shell::Release(g);

  const bool found = result == kFound && shared->found;
  std::string script(shared->best_script, shared->best_script_size);
  if (script.empty()) script = play.Script("# qvk-solve: not finished; no block got nearer\n");
  std::cerr << "qvk-solve: " << (found ? "finished" : "not finished") << " in "
            << shared->best_frames << " frames of play (" << shared->frames << " frames searched"
            << (found ? "" : ", " + std::to_string(shared->best_distance) + " pixels short") << ")\n";
  if (s.out.empty()) {
    std::cout << script;
  } else if (!platform::WriteHostFile(s.out, script, &why)) {
    std::cerr << "qvk-solve: " << why << "\n";
    return kNotFound;
  }
  return found ? kFound : kNotFound;
}
