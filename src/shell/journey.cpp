// The player's journey: kept progress, LOAD, the level-clear picture and the
// journey's drawing.
#include "shell/journey.h"

#include <algorithm>

#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "base/numeric.h"
#include "base/text.h"
#include "game/game.h"
#include "game/levels.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input_state.h"
#include "input/key_names.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/shell_state.h"

namespace shell {
namespace {

constexpr const char* kProgressName = "progress";
// ParseProgress requires the first line that is neither blank nor a '#' comment to equal this
// exactly after trimming. ProgressText writes it first.
constexpr std::string_view kHeader = "qvk progress 1";
// Bounds lives both when parsing and when OnLevelFinished clamps the session's lives. Coins are
// bounded by INT16_MAX instead.
constexpr int64_t kMaxLives = 999;
// The pieces: the jingle of the level-clear picture and the levels' music.
constexpr const char* kJingle = "clear.mid";
constexpr const char* kLevelMusic = "newgim2.mid";

// The forms a journey keeps, by their words in the file.
struct Form {
  const char* word;
  int16_t kind;
};
// FormWord, FormKind and ParseProgress's form check all search this table.
constexpr Form kForms[] = {
    {"small", actors::kSmallPlayer},
    {"big", actors::kBigPlayer},
    {"bat", actors::kBatPlayer},
    {"mallet", actors::kMalletPlayer},
};

// A kind not in kForms, such as the dead player's, is written as "small".
const char* FormWord(int16_t kind) {
  for (const Form& f : kForms)
    if (f.kind == kind) return f.word;
  return "small";
}

// An unknown word gives the small player, though ParseProgress refuses such a word first.
int16_t FormKind(std::string_view word) {
  for (const Form& f : kForms)
    if (word == f.word) return f.kind;
  return actors::kSmallPlayer;
}

// Names are compared without regard to case, so "Map1" after "MAP1" is not added and the first
// spelling is the one kept.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
  const bool there = std::any_of(list.begin(), list.end(), [&](const std::string& n) {
    return base::EqualsIgnoreCase(n, name);
  });
  if (!there) list.push_back(name);
}

// Upper-cases byte by byte in CP1252, so a key name "up" shows as "UP".
std::string Upper(std::string text) {
  for (char& c : text) c = platform::Cp1252Upper(c);
  return text;
}

}  // namespace

// The lives, coins and form lines are written only once a finish exists, so ParseProgress reads
// this text back to the same finished list and has_finish.
std::string ProgressText(const KeptJourney& k) {
  std::string s = std::string(kHeader) + "\n";
  s += "# The journey kept by QVK: the levels finished, and the lives, coins and form at the last finish.\n";
  for (const std::string& level : k.finished) s += "finished " + level + "\n";
  if (k.has_finish) {
    s += "lives " + std::to_string(k.lives) + "\n";
    s += "coins " + std::to_string(k.coins) + "\n";
    s += "form " + k.form + "\n";
  }
  return s;
}

// Parses into a local journey and assigns to out only on success, so a refused text leaves out
// untouched.
bool ParseProgress(std::string_view text, KeptJourney& out, std::string* why) {
  KeptJourney k;
  bool header = false;
  const std::vector<std::string> lines = platform::Files::SplitLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string_view> words = base::Words(lines[n]);
    // Blank and '#' lines are skipped anywhere, even before the header.
    if (words.empty() || words[0][0] == '#') continue;
    auto bad = [&](const std::string& what) {
      if (why) *why = "line " + std::to_string(n + 1) + ": " + what;
      return false;
    };
    if (!header) {
      // Only the ends are trimmed: "qvk progress 1 " passes, but "qvk  progress 1" with two inner
      // spaces is refused.
      if (base::Trim(lines[n]) != kHeader) {
        if (why) *why = "it is not a QVK progress file";
        return false;
      }
      header = true;
      continue;
    }
    const std::string_view key = words[0];
    int64_t value = 0;
    if (key == "finished") {
      if (words.size() != 2 || !game::PlainLevelName(words[1])) return bad("expected: finished MAP");
      AddOnce(k.finished, std::string(words[1]));
    } else if (key == "lives" || key == "coins") {
      // For example, "lives 1000" is refused as "a number from 0 to 999", while "coins 32767" is
      // accepted.
      const int64_t most = key == "lives" ? kMaxLives : INT16_MAX;
      if (words.size() != 2 || !base::ParseInt(words[1], value) || value < 0 || value > most) {
        return bad("expected: " + std::string(key) + " and a number from 0 to " + std::to_string(most));
      }
      (key == "lives" ? k.lives : k.coins) = static_cast<int16_t>(value);
      // Any one of lives, coins or form marks a finish. The others keep the values of a default
      // KeptJourney.
      k.has_finish = true;
    } else if (key == "form") {
      const bool known = words.size() == 2 && std::any_of(std::begin(kForms), std::end(kForms),
                                                          [&](const Form& f) { return words[1] == f.word; });
      if (!known) return bad("expected: form small, big, bat or mallet");
      k.form = std::string(words[1]);
      k.has_finish = true;
    }
    // Any other keyword is a later game's: skipped.
  }
  // A text of only blank or comment lines has no header and is refused.
  if (!header) {
    if (why) *why = "it is not a QVK progress file";
    return false;
  }
  out = k;
  return true;
}

void LoadProgress(Game& g) {
  ShellState& s = g.shell;
  const std::string& folder = g.platform->state_folder;
  std::string text;
  // The journey and SavedProgress are reset first, so a missing or refused file leaves a fresh
  // journey.
  s.Journey = KeptJourney{};
  s.SavedProgress.clear();
  if (!ReadKeptFile(g, folder, kProgressName, text, &s.ProgressKept)) return;
  std::string why;
  if (!ParseProgress(text, s.Journey, &why)) {
    s.Journey = KeptJourney{};
    IgnoreKeptFile(g, folder, kProgressName, why, &s.ProgressKept);
    return;
  }
  // The text as read is kept, and OnLevelFinished hands it to WriteKeptFile.
  s.SavedProgress = text;
}

void OnLevelFinished(Game& g) {
  game::SessionState& session = g.session;
  const std::string level = session.Cleared.level;
  // An empty name means nothing was cleared: nothing is kept and no picture comes up.
  if (level.empty()) return;
  AddOnce(session.Finished, level);
  KeptJourney& k = g.shell.Journey;
  AddOnce(k.finished, level);
  k.has_finish = true;
  // For example, -1 lives is kept as 0 and 1200 as 999.
  k.lives = static_cast<int16_t>(std::clamp<int64_t>(session.nLives, 0, kMaxLives));
  k.coins = std::max<int16_t>(session.nCoins, 0);
  k.form = FormWord(g.dudes.Dude[0].Kind);
  // The progress is written before the picture comes up.
  WriteKeptFile(g, g.platform->state_folder, kProgressName, ProgressText(k), g.shell.SavedProgress,
                g.shell.ProgressKept);

  // The moment: the next map waits, paused, under the picture.
  g.shell.LevelClearOn = true;
  g.shell.LevelClearMs = 0;
  g.clock.GamePaused = true;
  input::Redirect(g, input::state::kLevelClear);
  audio::PlayMusic(g, kJingle);
}

void JourneyStep(Game& g) {
  ShellState& s = g.shell;
  if (!s.LevelClearOn) return;
  // With 16 ms frames, the total reaches kLevelClearMs of 2200 on the 138th frame (2208 ms).
  s.LevelClearMs += g.clock.mlngElapsed;
  if (s.LevelClearMs >= kLevelClearMs) GoOn(g);
}

// The picture is switched off before anything else. Input left in the level-clear state is cleared
// even when the picture was not on, but unpausing and the level music happen only when it was.
void GoOn(Game& g) {
  ShellState& s = g.shell;
  const bool was_on = s.LevelClearOn;
  s.LevelClearOn = false;
  if (input::InState(g, input::state::kLevelClear)) input::ClearControlState(g);
  if (!was_on) return;
  g.clock.GamePaused = false;
  audio::PlayMusic(g, kLevelMusic);
}

void LoadGame(Game& g) {
  StartGame(g);
  // The kept journey is applied only when the started game is on the world map.
  if (!g.session.OverMap) return;
  const KeptJourney& k = g.shell.Journey;
  // The finished levels are taken even with no finish kept, and lives, coins and form only with
  // one.
  g.session.Finished = k.finished;
  if (!k.has_finish) return;
  g.session.nLives = k.lives;
  g.session.nCoins = k.coins;
  g.session.LevelForm = FormKind(k.form);
}

void DrawJourneyUnder(Game& g) { graphics::DrawFinishedMarks(g); }

void DrawJourneyOver(Game& g) {
  // While the picture is up, it replaces the label and the rise hint.
  if (g.shell.LevelClearOn) {
    graphics::DrawLevelClear(g, g.shell.LevelClearMs);
    return;
  }
  graphics::DrawLevelLabel(g);
  const std::string hint = RiseHint(g);
  // The hint is centred 50 pixels below the middle of the screen.
  if (!hint.empty()) graphics::DrawCentredLine(g, hint, g.H() / 2 + 50);
}

std::string RiseHint(const Game& g) {
  // Returns "" unless the player is dead, the HUD is on, the world map is not shown and the menu
  // is closed.
  if (g.dudes.Dude[0].Kind != actors::kDeadPlayer || !g.gfx.HUDon || g.session.OverMap || g.input.MenuOn) return "";
  const std::string key = input::KeyName(g.input.GimboUp);
  return key.empty() ? "UP HAS NO KEY: SEE OPTIONS" : "PRESS " + Upper(key);
}

}  // namespace shell
