// The music writer: note-list reader and Standard MIDI File writer.
//
// A note list names its tracks, then phrases (bars of notes) and beats (drum
// grids), then sections (which phrase or beat each track plays) and the song
// (the order of the sections). Reading checks every bar for its exact
// length, every section for tracks of equal length and every name used.
#include "music_score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "base/text.h"
#include "content.h"

namespace content::music {
namespace {

// Tracks give their channel 1..16 as written, and this is compared against that number. Only a
// track on this channel may play a beat, and only it may leave out a program.
constexpr int kDrumChannel = 10;

// A word of the score together with the line it came from, so that errors raised after the whole
// file has been read can still name the line.
struct Word {
  std::string text;
  int line = 0;
};

// Holds the file name so that every error reads "FILE line N: why". Fail never returns, so callers
// use it like a throw and need no return after it.
struct Reader {
  const std::string& file;
  [[noreturn]] void Fail(int line, const std::string& why) const {
    throw Error(file + " line " + std::to_string(line) + ": " + why);
  }
};

// Splits a line into words. A word starting with '#' starts a comment; '|'
// is a word of its own; a chord "[c4 e4 g4]/2" stays one word.
std::vector<std::string> ScoreWords(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(cur);
    cur.clear();
  };
  for (char c : line) {
    // A '#' starts a comment only at the start of a word and outside a chord, so the sharp in
    // "f#3" stays part of the note.
    if (c == '#' && cur.empty() && depth == 0) break;
    if (c == '[') ++depth;
    // The depth is clamped at zero, so a stray ']' cannot make later brackets count wrongly.
    if (c == ']') depth = std::max(0, depth - 1);
    // Inside brackets, blanks and '|' are kept in the word. This is how a chord such as "[c4 e4
    // g4]/2" stays one word.
    if (depth == 0 && (c == ' ' || c == '\t' || c == '\r')) {
      flush();
    } else if (depth == 0 && c == '|') {
      flush();
      out.emplace_back("|");
    } else {
      cur.push_back(c);
    }
  }
  flush();
  return out;
}

using base::ParseInt;

// Parses a whole number and fails on its line when s is not one or lies outside lo..hi inclusive.
// The name in what appears in both messages.
int Int(const Reader& rd, int line, const std::string& s, int lo, int hi, const std::string& what) {
  int v = 0;
  if (!ParseInt(s, v)) rd.Fail(line, "'" + s + "' is not a whole number (" + what + ")");
  if (v < lo || v > hi)
    rd.Fail(line, what + " " + s + " is out of range " + std::to_string(lo) + " .. " + std::to_string(hi));
  return v;
}

// Used for track, phrase, beat and section names, and for items once their "*COUNT" and "+N"/"-N"
// parts are stripped. The name must not be empty.
bool ValidName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Turns ticks into quarter notes for messages. For example, 1.5 × kTicksPerQuarter ticks prints as
// "1.5".
std::string Beats(int64_t ticks) {
  std::ostringstream o;
  o << static_cast<double>(ticks) / kTicksPerQuarter;
  return o.str();
}

// Drum names for the first word of a beat row, mapped to General MIDI percussion keys. The table
// is built once, on first use.
const std::map<std::string, int>& DrumKeys() {
  static const std::map<std::string, int> m = {
      {"kick", 36},   {"kick2", 35},  {"snare", 38},   {"snare2", 40}, {"rim", 37},     {"clap", 39},
      {"hat", 42},    {"phat", 44},   {"ohat", 46},    {"tom1", 50},   {"tom2", 48},    {"tom3", 45},
      {"ftom", 41},   {"crash", 49},  {"crash2", 57},  {"ride", 51},   {"bell", 53},    {"splash", 55},
      {"tamb", 54},   {"cowbell", 56}, {"shaker", 70}, {"cabasa", 69}, {"claves", 75},  {"wood", 76},
      {"wood2", 77},  {"triangle", 81}, {"bongo", 60}, {"bongo2", 61}, {"conga", 63}};
  return m;
}

// Key signatures by name: sharps (+) or flats (-).
bool KeySignature(const std::string& name, int& sharps, bool& minor) {
  static const std::map<std::string, int> major = {{"C", 0},   {"G", 1},   {"D", 2},  {"A", 3},  {"E", 4},
                                                   {"B", 5},   {"F#", 6},  {"C#", 7}, {"F", -1}, {"Bb", -2},
                                                   {"Eb", -3}, {"Ab", -4}, {"Db", -5}, {"Gb", -6}, {"Cb", -7}};
  static const std::map<std::string, int> minors = {{"A", 0},   {"E", 1},   {"B", 2},  {"F#", 3}, {"C#", 4},
                                                    {"G#", 5},  {"D#", 6},  {"A#", 7}, {"D", -1}, {"G", -2},
                                                    {"C", -3},  {"F", -4},  {"Bb", -5}, {"Eb", -6}, {"Ab", -7}};
  // A name ending in 'm' with at least one character before it is looked up as a minor key without
  // the 'm'. So "Am" gives 0 sharps and minor, and "Bbm" gives -5. Any other name is looked up as
  // a major key.
  if (name.size() >= 2 && name.back() == 'm') {
    auto it = minors.find(name.substr(0, name.size() - 1));
    if (it == minors.end()) return false;
    sharps = it->second;
    minor = true;
    return true;
  }
  auto it = major.find(name);
  if (it == major.end()) return false;
  sharps = it->second;
  minor = false;
  return true;
}

// A note of a phrase or beat before it is placed on a track.
struct Event {
  // Ticks from the start of the pattern. Place adds the position of the pattern in the song.
  int64_t tick = 0;
  int64_t length = 0;
  int key = 0;
  int accent = 0;  // added to the track's velocity
  bool full = false;  // sounds its whole length (tied notes, drums)
};

// A parsed phrase or beat. Its length, in ticks, is what section lengths add up and what Place
// advances by for each repeat.
struct Pattern {
  bool drums = false;  // a beat (drum keys), not transposable
  int64_t length = 0;
  std::vector<Event> events;
};

// A track together with the velocity and gate that Place applies to every note placed on it.
struct TrackDef {
  Track track;
  int velocity = 90;
  double gate = 0.9;
};

// One entry of a section line or of the song. "lead+12*2" gives transpose 12 and repeat 2.
struct Item {
  std::string name;  // a pattern, or "rest" (one silent bar)
  int transpose = 0;
  int repeat = 1;
};

struct Section {
  std::vector<std::pair<size_t, std::vector<Item>>> parts;  // track index, items
};

// The raw words of a phrase, beat, section or song. They are kept until the whole file is read, so
// that bar_ and all names are known before parsing.
struct Block {
  enum Kind { kPhrase, kBeat, kSection, kSong } kind;
  std::string name;
  int line = 0;
  int steps = 0;  // beats: steps per bar (0 = sixteenths)
  std::vector<std::vector<Word>> lines;
};

class ScoreReader {
 public:
  ScoreReader(const std::string& file) : rd_{file} {}

  // Reading happens in two passes. The first splits lines into statements and blocks. Then, in
  // order, come the bar length, the patterns, the sections and the song, so a section may name a
  // phrase that appears later in the file.
  Score Read(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
      ++line;
      const auto w = ScoreWords(raw);
      if (w.empty()) continue;
      std::vector<Word> words;
      for (const auto& s : w) words.push_back({s, line});
      Statement(words);
    }
    if (tracks_.empty()) rd_.Fail(line, "no track");
    if (!song_) rd_.Fail(line, "no song (the order of the sections)");
    // Four quarters scaled by the time signature: 4/4 gives 4 × kTicksPerQuarter ticks, while 3/4
    // and 6/8 each give 3 × kTicksPerQuarter.
    bar_ = static_cast<int64_t>(kTicksPerQuarter) * 4 * score_.beats / score_.beat_unit;
    // Patterns must exist before ReadSection looks them up and sums their lengths, and sections
    // before PlaySong places them.
    for (const Block& b : blocks_) {
      if (b.kind == Block::kPhrase) patterns_[b.name] = Phrase(b);
      if (b.kind == Block::kBeat) patterns_[b.name] = Beat(b);
    }
    for (const Block& b : blocks_)
      if (b.kind == Block::kSection) sections_[b.name] = ReadSection(b);
    for (const Block& b : blocks_)
      if (b.kind == Block::kSong) PlaySong(b);
    // Tracks go into the score in the order they were declared.
    for (auto& t : tracks_) score_.tracks.push_back(std::move(t.track));
    return score_;
  }

 private:
  void Statement(const std::vector<Word>& w) {
    const std::string& k = w[0].text;
    const int line = w[0].line;
    // Header settings are given at most once and before any block. No caller ever passes "song"
    // here.
    auto once = [&](const std::string& what) {
      if (std::find(seen_.begin(), seen_.end(), what) != seen_.end()) rd_.Fail(line, "'" + what + "' given twice");
      seen_.push_back(what);
      if (!blocks_.empty() && what != "song")
        rd_.Fail(line, "'" + what + "' must come before the first phrase, beat or section");
    };
    if (k == "title") {
      once(k);
      std::string t;
      // The title is the remaining words joined by single spaces. An empty "title" leaves it
      // empty, and EncodeMidi then writes no title.
      for (size_t i = 1; i < w.size(); ++i) t += (i > 1 ? " " : "") + w[i].text;
      score_.title = t;
    } else if (k == "tempo") {
      once(k);
      if (w.size() != 2) rd_.Fail(line, "'tempo' takes one number (quarter notes a minute)");
      score_.tempo = Int(rd_, line, w[1].text, 20, 400, "tempo");
    } else if (k == "time") {
      once(k);
      // The slash is only searched for when exactly one value follows "time"; otherwise npos makes
      // the check below fail.
      const size_t slash = w.size() == 2 ? w[1].text.find('/') : std::string::npos;
      if (slash == std::string::npos) rd_.Fail(line, "'time' takes a signature such as 4/4");
      score_.beats = Int(rd_, line, w[1].text.substr(0, slash), 1, 16, "beats a bar");
      score_.beat_unit = Int(rd_, line, w[1].text.substr(slash + 1), 1, 16, "beat unit");
      // Only powers of two are allowed, because EncodeMidi writes the unit as its base-2
      // logarithm.
      if (score_.beat_unit != 1 && score_.beat_unit != 2 && score_.beat_unit != 4 && score_.beat_unit != 8 &&
          score_.beat_unit != 16)
        rd_.Fail(line, "the beat unit must be 1, 2, 4, 8 or 16");
    } else if (k == "key") {
      once(k);
      if (w.size() != 2 || !KeySignature(w[1].text, score_.key_sharps, score_.key_minor))
        rd_.Fail(line, "'key' takes a key such as C, F#, Bb, Am or C#m");
      score_.has_key = true;
    } else if (k == "track") {
      if (!blocks_.empty()) rd_.Fail(line, "tracks must come before the first phrase, beat or section");
      Track(w);
    } else if (k == "phrase" || k == "beat" || k == "section") {
      if (w.size() < 2 || !ValidName(w[1].text)) rd_.Fail(line, "'" + k + "' needs a name (letters, digits, _)");
      Block b;
      b.kind = k == "phrase" ? Block::kPhrase : k == "beat" ? Block::kBeat : Block::kSection;
      b.name = w[1].text;
      b.line = line;
      if (b.name == "rest") rd_.Fail(line, "'rest' is the built-in silent bar");
      if (NameTaken(b)) rd_.Fail(line, "the name '" + b.name + "' is used twice");
      // A beat may carry "steps N" on its line, and a phrase may begin its notes on its own line.
      // Anything else after the name is an error.
      if (b.kind == Block::kBeat && w.size() == 4 && w[2].text == "steps") {
        b.steps = Int(rd_, line, w[3].text, 1, 96, "steps a bar");
      } else if (b.kind == Block::kPhrase && w.size() > 2) {
        b.lines.emplace_back(w.begin() + 2, w.end());
      } else if (w.size() != 2) {
        rd_.Fail(line, "unexpected '" + w[2].text + "' after the name");
      }
      blocks_.push_back(b);
    } else if (k == "song") {
      // The words of the song line, plus any following lines that do not start a statement, form
      // the one song block.
      if (song_) rd_.Fail(line, "'song' given twice");
      song_ = true;
      Block b;
      b.kind = Block::kSong;
      b.line = line;
      if (w.size() > 1) b.lines.emplace_back(w.begin() + 1, w.end());
      blocks_.push_back(b);
    } else {
      // A line whose first word is no statement continues the latest block, so phrases, beats and
      // sections run over any number of lines.
      if (blocks_.empty())
        rd_.Fail(line, "unknown word '" + k + "' (title, tempo, time, key, track, phrase, beat, section, song)");
      blocks_.back().lines.push_back(w);
    }
  }

  // Phrases and beats share one set of names and sections have their own, so a section may share a
  // phrase's name. The song has no name and is skipped.
  bool NameTaken(const Block& b) const {
    for (const Block& o : blocks_)
      if (o.kind != Block::kSong && o.name == b.name &&
          ((o.kind == Block::kSection) == (b.kind == Block::kSection)))
        return true;
    return false;
  }

  void Track(const std::vector<Word>& w) {
    const int line = w[0].line;
    if (w.size() < 2 || !ValidName(w[1].text)) rd_.Fail(line, "'track' needs a name (letters, digits, _)");
    TrackDef t;
    t.track.name = w[1].text;
    for (const auto& o : tracks_)
      if (o.track.name == t.track.name) rd_.Fail(line, "track '" + t.track.name + "' given twice");
    bool channel = false;
    // Settings come as key and value pairs. Giving a key again overwrites the earlier value.
    for (size_t i = 2; i < w.size(); i += 2) {
      const std::string& k = w[i].text;
      if (i + 1 >= w.size()) rd_.Fail(line, "'" + k + "' needs a value");
      const std::string& v = w[i + 1].text;
      if (k == "channel") {
        t.track.channel = Int(rd_, line, v, 1, 16, "channel");
        channel = true;
      } else if (k == "program") {
        t.track.program = Int(rd_, line, v, 1, 128, "program");
      } else if (k == "volume") {
        t.track.volume = Int(rd_, line, v, 0, 127, "volume");
      } else if (k == "pan") {
        t.track.pan = Int(rd_, line, v, 0, 127, "pan");
      } else if (k == "reverb") {
        t.track.reverb = Int(rd_, line, v, 0, 127, "reverb");
      } else if (k == "chorus") {
        t.track.chorus = Int(rd_, line, v, 0, 127, "chorus");
      } else if (k == "velocity") {
        t.velocity = Int(rd_, line, v, 1, 127, "velocity");
      } else if (k == "gate") {
        t.gate = Int(rd_, line, v, 10, 100, "gate") / 100.0;
      } else {
        rd_.Fail(line, "unknown track setting '" + k +
                           "' (channel, program, volume, pan, reverb, chorus, velocity, gate)");
      }
    }
    if (!channel) rd_.Fail(line, "track '" + t.track.name + "' needs a channel");
    // A program of 0 means none was given. Only the drum channel may go without one, and
    // EncodeMidi then writes no program change.
    if (t.track.channel != kDrumChannel && t.track.program == 0)
      rd_.Fail(line, "track '" + t.track.name + "' needs a program (a General MIDI instrument 1..128)");
    // Each track needs its own channel, because EncodeMidi addresses all events of a track by
    // channel alone.
    for (const auto& o : tracks_)
      if (o.track.channel == t.track.channel)
        rd_.Fail(line, "tracks '" + o.track.name + "' and '" + t.track.name + "' share channel " +
                           std::to_string(t.track.channel));
    tracks_.push_back(t);
  }

  // "4", "8.", "8t", "2+8": a length in ticks; -1 when malformed.
  static int64_t Duration(const std::string& s) {
    int64_t total = 0;
    size_t pos = 0;
    while (pos <= s.size()) {
      size_t end = s.find('+', pos);
      if (end == std::string::npos) end = s.size();
      std::string term = s.substr(pos, end - pos);
      // The pair mul/div is 2/2 for a plain length, 3/2 for a dotted one and 2/3 for a triplet.
      int mul = 2, div = 2;  // plain
      if (!term.empty() && term.back() == '.') {
        mul = 3;
        term.pop_back();
      } else if (!term.empty() && term.back() == 't') {
        mul = 2;
        div = 3;
        term.pop_back();
      }
      int base = 0;
      if (!ParseInt(term, base) || (base != 1 && base != 2 && base != 4 && base != 8 && base != 16 && base != 32))
        return -1;
      const int64_t whole = 4LL * kTicksPerQuarter;
      const int64_t t = whole / base * mul / div;
      // A length that does not come out as a whole number of ticks is rejected rather than
      // rounded.
      if (t * div != whole / base * mul) return -1;
      total += t;
      // Moving past the last '+' ends the loop once pos passes the end. A trailing '+' leaves an
      // empty term, which ParseInt rejects.
      pos = end + 1;
    }
    return total;
  }

  // Gives the accent from the position within the bar: +8 on the first beat, +2 on any other beat
  // start, and -4 between beats. In 4/4 with Q ticks a beat, tick 2Q gets +2 and tick Q/2 gets -4.
  int64_t Accent(int64_t in_bar) const {
    const int64_t beat = 4LL * kTicksPerQuarter / score_.beat_unit;
    if (in_bar == 0) return 8;
    if (in_bar % beat == 0) return 2;
    return -4;
  }

  // A length, once given, carries over to the following notes without one. The tied map records
  // which keys the previous word held with '~'.
  Pattern Phrase(const Block& b) {
    Pattern p;
    int64_t tick = 0, bar_start = 0, dur = -1;
    int bar_no = 1;
    std::map<int, size_t> tied;  // key -> event still held by a '~'
    auto end_bar = [&](int line) {
      // Skipping an empty bar lets "| |", a leading '|' and a final '|' pass without a bar check.
      if (tick == bar_start) return;  // "| |" or a leading "|"
      if (tick - bar_start != bar_)
        rd_.Fail(line, "bar " + std::to_string(bar_no) + " of phrase '" + b.name + "' holds " +
                           Beats(tick - bar_start) + " quarter notes; a bar holds " + Beats(bar_));
      ++bar_no;
      bar_start = tick;
    };
    int last_line = b.line;
    for (const auto& words : b.lines) {
      for (const Word& w : words) {
        last_line = w.line;
        if (w.text == "|") {
          end_bar(w.line);
          continue;
        }
        std::string s = w.text;
        int accent = 0;
        bool tie = false;
        // Suffixes stack in any order. "c4/4!!" adds 36, '?' subtracts 25, and '~' ties the note
        // into the next word.
        while (!s.empty() && (s.back() == '!' || s.back() == '?' || s.back() == '~')) {
          if (s.back() == '!') accent += 18;
          if (s.back() == '?') accent -= 25;
          if (s.back() == '~') tie = true;
          s.pop_back();
        }
        // rfind finds the last slash. Without one, the whole word is the note and the previous
        // length is used.
        const size_t slash = s.rfind('/');
        std::string head = s.substr(0, slash);
        if (slash != std::string::npos) {
          dur = Duration(s.substr(slash + 1));
          if (dur <= 0) rd_.Fail(w.line, "'" + w.text + "': bad length (1 2 4 8 16 32, with . or t, joined by +)");
        } else if (dur < 0) {
          rd_.Fail(w.line, "'" + w.text + "': the first note of a phrase needs a length, as in c4/4");
        }
        std::vector<int> keys;
        if (head != "r") {
          std::string inner = head;
          if (!inner.empty() && inner.front() == '[') {
            if (inner.back() != ']') rd_.Fail(w.line, "'" + w.text + "': a chord is [note note ...]");
            inner = inner.substr(1, inner.size() - 2);
          }
          std::istringstream ns(inner);
          std::string n;
          while (ns >> n) {
            const int key = NoteNumber(n);
            if (key < 0) rd_.Fail(w.line, "'" + n + "' is not a note (such as c4, f#3, bb2) or r for a rest");
            keys.push_back(key);
          }
          if (keys.empty()) rd_.Fail(w.line, "'" + w.text + "': an empty chord");
        } else if (tie) {
          rd_.Fail(w.line, "a rest cannot be tied");
        }
        std::map<int, size_t> next_tied;
        // A key that the previous word tied extends that earlier event instead of starting a new
        // note. This keeps a held note as one event, with the accent of its first bar.
        for (int key : keys) {
          auto it = tied.find(key);
          size_t idx;
          if (it != tied.end()) {
            idx = it->second;
            p.events[idx].length += dur;
            tied.erase(it);
          } else {
            Event e;
            e.tick = tick;
            e.length = dur;
            e.key = key;
            // The accent comes from the note's position in its bar, plus any '!' or '?' marks.
            e.accent = static_cast<int>(Accent((tick - bar_start) % bar_)) + accent;
            p.events.push_back(e);
            idx = p.events.size() - 1;
          }
          if (tie) {
            p.events[idx].full = true;
            next_tied[key] = idx;
          }
        }
        // Every key still in tied was not repeated by this word, so the tie leads nowhere.
        if (!tied.empty()) rd_.Fail(w.line, "a tie '~' leads to '" + w.text + "', which does not hold the same note");
        tied = next_tied;
        tick += dur;
        // A note may not cross a bar line. Tying two notes is the way to hold a sound over it.
        if (tick - bar_start > bar_)
          rd_.Fail(w.line, "'" + w.text + "' runs past the end of bar " + std::to_string(bar_no) + " of phrase '" +
                               b.name + "' (tie it into the next bar with ~)");
      }
    }
    // The last bar is checked too, even without a closing '|', so a phrase is always a whole
    // number of full bars.
    end_bar(last_line);
    if (!tied.empty()) rd_.Fail(last_line, "phrase '" + b.name + "' ends with a tie");
    if (tick == 0) rd_.Fail(b.line, "phrase '" + b.name + "' is empty");
    p.length = tick;
    return p;
  }

  // Each row is a drum followed by step characters, and each hit lasts one step at full length. In
  // 4/4 the default is 16 × 4/4 = 16 steps, so one step is bar_/16 = Q/4.
  Pattern Beat(const Block& b) {
    Pattern p;
    p.drums = true;
    const int64_t steps = b.steps ? b.steps : 16LL * score_.beats / score_.beat_unit;
    if (steps <= 0 || bar_ % steps != 0)
      rd_.Fail(b.line, "a bar of " + Beats(bar_) + " quarter notes cannot be cut into " + std::to_string(steps) +
                           " steps (give 'steps N')");
    const int64_t step = bar_ / steps;
    size_t cells = 0;
    for (const auto& w : b.lines) {
      const int line = w[0].line;
      int key = 0;
      auto it = DrumKeys().find(w[0].text);
      if (it != DrumKeys().end()) {
        key = it->second;
      } else if (!ParseInt(w[0].text, key) || key < 27 || key > 87) {
        rd_.Fail(line, "'" + w[0].text + "' is not a drum (kick, snare, hat, ohat, crash, ... or a key 27..87)");
      }
      std::string row;
      // Any '|' left inside a row's words is dropped, so bar lines do not count as steps.
      for (size_t i = 1; i < w.size(); ++i)
        for (char c : w[i].text)
          if (c != '|') row.push_back(c);
      if (row.empty()) rd_.Fail(line, "drum '" + w[0].text + "' has no steps");
      // A row may span several bars, but every row of the beat must have the same length.
      if (row.size() % steps != 0)
        rd_.Fail(line, "drum '" + w[0].text + "' has " + std::to_string(row.size()) + " steps; a bar has " +
                           std::to_string(steps));
      if (cells && row.size() != cells) rd_.Fail(line, "the rows of beat '" + b.name + "' differ in length");
      cells = row.size();
      for (size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        // '.' and '-' are silent steps. Only x, X and o place a hit.
        if (c == '.' || c == '-') continue;
        Event e;
        e.tick = static_cast<int64_t>(i) * step;
        e.length = step;
        e.key = key;
        e.full = true;
        if (c == 'x') e.accent = 0;
        else if (c == 'X') e.accent = 25;
        else if (c == 'o') e.accent = -35;
        else rd_.Fail(line, std::string("step '") + c + "' of drum '" + w[0].text + "' (x hit, X accent, o soft, . rest)");
        p.events.push_back(e);
      }
    }
    if (!cells) rd_.Fail(b.line, "beat '" + b.name + "' has no rows");
    p.length = static_cast<int64_t>(cells) * step;
    return p;
  }

  // Finds the track index by its declared name. Fail never returns, so no value is needed after
  // the loop.
  size_t TrackIndex(int line, const std::string& name) const {
    for (size_t i = 0; i < tracks_.size(); ++i)
      if (tracks_[i].track.name == name) return i;
    rd_.Fail(line, "no track named '" + name + "'");
  }

  // "*COUNT" is stripped first and the sign after it. So "bass-5*3" gives repeat 3 and transpose
  // -5. The song passes false for allow_transpose, so song items cannot be transposed.
  Item ParseItem(int line, const std::string& s, bool allow_transpose) const {
    Item it;
    std::string rest = s;
    const size_t star = rest.find('*');
    if (star != std::string::npos) {
      it.repeat = Int(rd_, line, rest.substr(star + 1), 1, 999, "repeat count");
      rest = rest.substr(0, star);
    }
    const size_t sign = rest.find_first_of("+-");
    if (sign != std::string::npos) {
      if (!allow_transpose) rd_.Fail(line, "'" + s + "': sections cannot be transposed");
      std::string amount = rest.substr(sign + 1);
      it.transpose = Int(rd_, line, amount, 0, 48, "transposition");
      if (rest[sign] == '-') it.transpose = -it.transpose;
      rest = rest.substr(0, sign);
    }
    if (!ValidName(rest)) rd_.Fail(line, "'" + s + "' is not NAME, NAME*COUNT, NAME+SEMITONES or NAME-SEMITONES");
    it.name = rest;
    return it;
  }

  // Each line names a track and its items. Every track must last exactly as long as the first one,
  // where "rest" counts one bar per repeat. So "lead a*2" with a of two bars matches "bass
  // rest*4".
  Section ReadSection(const Block& b) {
    Section sec;
    int64_t length = -1;
    std::string first;
    for (const auto& w : b.lines) {
      const int line = w[0].line;
      const size_t t = TrackIndex(line, w[0].text);
      for (const auto& part : sec.parts)
        if (part.first == t) rd_.Fail(line, "track '" + w[0].text + "' given twice in section '" + b.name + "'");
      if (w.size() < 2) rd_.Fail(line, "track '" + w[0].text + "' plays nothing");
      std::vector<Item> items;
      int64_t len = 0;
      for (size_t i = 1; i < w.size(); ++i) {
        Item it = ParseItem(line, w[i].text, true);
        if (it.name == "rest") {
          if (it.transpose) rd_.Fail(line, "a rest cannot be transposed");
          len += bar_ * it.repeat;
        } else {
          auto pat = patterns_.find(it.name);
          if (pat == patterns_.end()) rd_.Fail(line, "no phrase or beat named '" + it.name + "'");
          if (pat->second.drums && it.transpose) rd_.Fail(line, "beat '" + it.name + "' cannot be transposed");
          if (pat->second.drums && tracks_[t].track.channel != kDrumChannel)
            rd_.Fail(line, "beat '" + it.name + "' is for the drum channel 10, not track '" + w[0].text + "'");
          // Each transposed note is checked against 0..127 here, so Place never produces a key
          // outside the MIDI range.
          for (const Event& e : pat->second.events)
            if (e.key + it.transpose < 0 || e.key + it.transpose > 127)
              rd_.Fail(line, "'" + w[i].text + "' moves a note beyond the MIDI range");
          len += pat->second.length * it.repeat;
        }
        items.push_back(it);
      }
      if (length >= 0 && len != length)
        rd_.Fail(line, "in section '" + b.name + "' track '" + w[0].text + "' lasts " + Beats(len) +
                           " quarter notes, track '" + first + "' " + Beats(length));
      if (length < 0) first = w[0].text;
      length = len;
      sec.parts.push_back({t, items});
    }
    if (sec.parts.empty()) rd_.Fail(b.line, "section '" + b.name + "' has no tracks");
    // The stored length is what PlaySong advances by for each repeat. Place lays out all tracks of
    // the section from the same starting tick.
    section_length_[b.name] = length;
    return sec;
  }

  // Sections play one after another from tick 0. "loop" marks the tick of the next section as the
  // loop start, and the loop end is the song's length.
  void PlaySong(const Block& b) {
    int64_t cursor = 0;
    for (const auto& w : b.lines)
      for (const Word& word : w) {
        if (word.text == "loop") {
          if (score_.loop_tick >= 0) rd_.Fail(word.line, "'loop' given twice");
          score_.loop_tick = cursor;
          continue;
        }
        const Item it = ParseItem(word.line, word.text, false);
        auto sec = sections_.find(it.name);
        if (sec == sections_.end()) rd_.Fail(word.line, "no section named '" + it.name + "'");
        for (int r = 0; r < it.repeat; ++r) {
          for (const auto& part : sec->second.parts) Place(part.first, part.second, cursor);
          cursor += section_length_[it.name];
        }
      }
    if (cursor == 0) rd_.Fail(b.line, "the song plays no section");
    score_.length = cursor;
    // A loop start at the very end would give an empty loop, so it is refused.
    if (score_.loop_tick >= score_.length) rd_.Fail(b.line, "'loop' stands at the very end of the song");
  }

  // Lays the items of one section line onto its track, starting at tick at. A "rest" only moves on
  // by its bars.
  void Place(size_t t, const std::vector<Item>& items, int64_t at) {
    TrackDef& def = tracks_[t];
    for (const Item& it : items) {
      if (it.name == "rest") {
        at += bar_ * it.repeat;
        continue;
      }
      const Pattern& pat = patterns_.at(it.name);
      for (int r = 0; r < it.repeat; ++r) {
        for (const Event& e : pat.events) {
          Note n;
          n.tick = at + e.tick;
          n.key = e.key + it.transpose;
          // The gate shortens notes that are neither tied nor drums. An eighth note of Q/2 with
          // gate 0.9 sounds 0.45Q rounded, and never less than one tick.
          n.length = e.full ? e.length : std::max<int64_t>(1, std::llround(e.length * def.gate));
          // The track velocity plus the accent is kept within 1..127. 90 + 8 + 36 is 134, so it
          // plays at 127.
          n.velocity = std::clamp(def.velocity + e.accent, 1, 127);
          def.track.notes.push_back(n);
        }
        at += pat.length;
      }
    }
  }

  Reader rd_;
  Score score_;
  // This default is always replaced in Read once the time signature is known.
  int64_t bar_ = 1920;
  bool song_ = false;
  std::vector<std::string> seen_;
  std::vector<TrackDef> tracks_;
  std::vector<Block> blocks_;
  std::map<std::string, Pattern> patterns_;
  std::map<std::string, Section> sections_;
  std::map<std::string, int64_t> section_length_;
};

// --------------------------------------------------------------- writing --

struct Timed {
  int64_t tick;
  // The order decides ties at the same tick: 0 for metas and settings, 1 for note-offs, 2 for
  // note-ons.
  int order;  // at the same tick: metas and settings, then note-offs, then note-ons
  std::string bytes;
};

// A chunk is its four-letter id, the body length as four big-endian bytes, and then the body.
std::string Chunk(const char* id, const std::string& body) {
  std::string c(id, 4);
  const uint32_t n = static_cast<uint32_t>(body.size());
  for (int i = 3; i >= 0; --i) c.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return c + body;
}

// A meta event is 0xFF, its type, the data length as a variable-length number, and then the data.
std::string Meta(int type, const std::string& data) {
  std::string m;
  m.push_back(static_cast<char>(0xFF));
  m.push_back(static_cast<char>(type));
  m += VarLen(static_cast<uint32_t>(data.size()));
  return m + data;
}

// Each value is cut to its low byte, which is how the negative key_sharps written by EncodeMidi
// become a signed byte.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// Sorting is by tick, then by order. stable_sort keeps insertion order among equals, so the
// settings stay in the order they were pushed. Times are written as deltas, and the end-of-track
// meta comes at end, or at the last event if that is later.
std::string TrackBody(std::vector<Timed> ev, int64_t end) {
  std::stable_sort(ev.begin(), ev.end(),
                   [](const Timed& a, const Timed& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
  std::string body;
  int64_t now = 0;
  for (const Timed& e : ev) {
    body += VarLen(static_cast<uint32_t>(e.tick - now));
    body += e.bytes;
    now = e.tick;
  }
  body += VarLen(static_cast<uint32_t>(std::max<int64_t>(0, end - now)));
  body += Meta(0x2F, "");
  return Chunk("MTrk", body);
}

}  // namespace

// The note letter and then any number of '#' or 'b' set the semitone, and one octave digit
// follows. "c4" is 12 × 5 + 0 = 60, and "bb2" is 12 × 3 + 10 = 46. Anything outside 0..127, such
// as "b#9" (132), gives -1.
int NoteNumber(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return -1;
  int semi = kSemitone[name[0] - 'a'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semi += name[i++] == '#' ? 1 : -1;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int key = 12 * (name[i] - '0' + 1) + semi;
  return key >= 0 && key <= 127 ? key : -1;
}

// Seven bits per byte, highest group first, with the top bit set on every byte but the last. 0
// gives 00, and 200 gives 81 48.
std::string VarLen(uint32_t value) {
  std::string out(1, static_cast<char>(value & 0x7F));
  while (value >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  return out;
}

Score ParseScore(const std::string& text, const std::string& file) { return ScoreReader(file).Read(text); }

// The header gives format 1, one tempo track plus one track per score track, and kTicksPerQuarter
// ticks to the quarter note.
std::string EncodeMidi(const Score& s) {
  std::string file = Chunk("MThd", Bytes({0, 1, static_cast<int>((s.tracks.size() + 1) >> 8),
                                          static_cast<int>((s.tracks.size() + 1) & 0xFF), kTicksPerQuarter >> 8,
                                          kTicksPerQuarter & 0xFF}));
  // The tempo track.
  std::vector<Timed> meta;
  if (!s.title.empty()) meta.push_back({0, 0, Meta(0x03, s.title)});
  // log2unit is the base-2 logarithm of the beat unit: 4 gives 2 and 8 gives 3.
  int log2unit = 0;
  while ((1 << log2unit) < s.beat_unit) ++log2unit;
  // The time signature meta holds the beats, the unit as a power of two, 24 MIDI clocks per click
  // and 8 thirty-second notes per quarter.
  meta.push_back({0, 0, Meta(0x58, Bytes({s.beats, log2unit, 24, 8}))});
  if (s.has_key) meta.push_back({0, 0, Meta(0x59, Bytes({s.key_sharps & 0xFF, s.key_minor ? 1 : 0}))});
  // The tempo is written as microseconds per quarter note in three bytes. For example, tempo 120
  // gives 500000.
  const uint32_t us = static_cast<uint32_t>(std::llround(60000000.0 / s.tempo));
  meta.push_back({0, 0, Meta(0x51, Bytes({static_cast<int>(us >> 16) & 0xFF, static_cast<int>(us >> 8) & 0xFF,
                                          static_cast<int>(us) & 0xFF}))});
  // The loop is written as marker metas named "loopStart" and "loopEnd", with the end at the
  // song's length.
  if (s.loop_tick >= 0) {
    meta.push_back({s.loop_tick, 1, Meta(0x06, "loopStart")});
    meta.push_back({s.length, 1, Meta(0x06, "loopEnd")});
  }
  file += TrackBody(meta, s.length);
  for (const Track& t : s.tracks) {
    // Tracks hold channels 1..16, but the status bytes take 0..15.
    const int ch = t.channel - 1;
    std::vector<Timed> ev;
    ev.push_back({0, 0, Meta(0x03, t.name)});
    // Programs are read as 1..128 and written as 0..127.
    if (t.program > 0) ev.push_back({0, 0, Bytes({0xC0 | ch, t.program - 1})});
    ev.push_back({0, 0, Bytes({0xB0 | ch, 7, t.volume})});
    ev.push_back({0, 0, Bytes({0xB0 | ch, 10, t.pan})});
    ev.push_back({0, 0, Bytes({0xB0 | ch, 91, t.reverb})});
    ev.push_back({0, 0, Bytes({0xB0 | ch, 93, t.chorus})});
    for (const Note& n : t.notes) {
      // A note-off has order 1 and a note-on order 2, so a note ending at the tick where the same
      // key starts again is turned off first, and the new note is not cut short.
      ev.push_back({n.tick, 2, Bytes({0x90 | ch, n.key, n.velocity})});
      ev.push_back({n.tick + n.length, 1, Bytes({0x80 | ch, n.key, 64})});
    }
    file += TrackBody(ev, s.length);
  }
  return file;
}

}  // namespace content::music
