// The music writer of the content builder: note names and lengths, bars,
// ties, chords, drum grids, sections and the song order, the mistakes the
// reader refuses (with their line), and the Standard MIDI File it writes,
// read back here byte by byte.
//
// The writer is compiled into this test from its source file, so the test
// needs nothing but the standard library and GoogleTest.
#include <gtest/gtest.h>

#include <fstream>

#include "content/content.h"
#include "content/music_score.h"

namespace {

using content::Error;
using namespace content::music;

// Expectations below are written in multiples of this tick count; the MIDI tests further down
// expect it to be written to the file as the division, 480.
constexpr int Q = kTicksPerQuarter;

const char kHead[] =
    "tempo 120\n"
    "time 4/4\n"
    "track lead channel 1 program 81 gate 100 velocity 80\n"
    "track drums channel 10 velocity 90\n";

// The source name "t.txt" is the one the line checks in MistakesNameTheirLine search for.
Score Read(const std::string& body) { return ParseScore(std::string(kHead) + body, "t.txt"); }

// Only timing and key are kept, so note lists compare without velocity; velocities are checked on
// their own.
struct Hit {
  int64_t tick, length;
  int key;
};
// Notes are copied in the order the track stores them, so comparing against a list also checks
// order: in GridStepsAndAccents both kick hits come before the earlier hat hit, because hits are
// listed row by row and not sorted by tick.
std::vector<Hit> Hits(const Track& t) {
  std::vector<Hit> h;
  for (const Note& n : t.notes) h.push_back({n.tick, n.length, n.key});
  return h;
}
// EXPECT_EQ on vectors of Hit needs this equality, and the printer below makes a failing
// comparison readable.
bool operator==(const Hit& a, const Hit& b) { return a.tick == b.tick && a.length == b.length && a.key == b.key; }
std::ostream& operator<<(std::ostream& o, const Hit& h) {
  return o << "{" << h.tick << "," << h.length << "," << h.key << "}";
}

TEST(MusicNotes, NoteNumbers) {
  struct Case {
    const char* name;
    int key;
  } cases[] = {{"c4", 60}, {"a4", 69}, {"c#4", 61}, {"db4", 61}, {"b3", 59}, {"bb3", 58}, {"c0", 12},
               {"cb0", 11}, {"g9", 127}, {"g#9", -1}, {"e##4", 66}, {"h4", -1}, {"c", -1}, {"4", -1},
               {"c44", -1}, {"C4", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(NoteNumber(c.name), c.key) << c.name;
}

// Bar one traced: 2 + 1 + 1/2 + 1/4 + 1/4 = 4 quarters. d5 and e5 inherit the triplet eighth of
// c5, so the three together last Q. In the last bar, d4, e4 and f4 keep /32 (4 × Q/8 = Q/2), and
// the triplet sixteenths give 3 × Q/6 = Q/2. The five bars end at 20Q, and the trailing rests
// count towards the length.
TEST(MusicNotes, LengthsFillTheBar) {
  // whole, half, quarter, eighth, dotted, triplets, sums; a length sticks
  // to the notes after it.
  const Score s = Read(
      "phrase p | c4/2 d4/4 e4/8 f4/16 g4/16 | a4/4. b4/8 c5/8t d5 e5 f5/4 |\n"
      "  | g4/1 | c4/2+8 r/8 d4/4 | c4/32 d4 e4 f4 r/8 g4/16t a4 b4 r/8 r/2 |\n"
      "section s\n  lead p\n"
      "song s\n");
  const std::vector<Hit> want = {
      {0, 2 * Q, 60},          {2 * Q, Q, 62},          {3 * Q, Q / 2, 64},
      {3 * Q + Q / 2, Q / 4, 65}, {3 * Q + 3 * Q / 4, Q / 4, 67},
      {4 * Q, 3 * Q / 2, 69},  {5 * Q + Q / 2, Q / 2, 71}, {6 * Q, Q / 3, 72},
      {6 * Q + Q / 3, Q / 3, 74}, {6 * Q + 2 * Q / 3, Q / 3, 76}, {7 * Q, Q, 77},
      {8 * Q, 4 * Q, 67},
      {12 * Q, 2 * Q + Q / 2, 60}, {15 * Q, Q, 62},
      {16 * Q, Q / 8, 60},     {16 * Q + Q / 8, Q / 8, 62}, {16 * Q + Q / 4, Q / 8, 64},
      {16 * Q + 3 * Q / 8, Q / 8, 65}, {17 * Q, Q / 6, 67}, {17 * Q + Q / 6, Q / 6, 69},
      {17 * Q + Q / 3, Q / 6, 71},
  };
  EXPECT_EQ(Hits(s.tracks[0]), want);
  EXPECT_EQ(s.length, 20 * Q);
}

// The tie crosses the bar line: c5 at 2Q joins Q + Q/2 + Q/2 + Q into one 3Q note. A tied chord
// ties each of its members.
TEST(MusicNotes, ChordsTiesAndGate) {
  const Score s = ParseScore(
      "track k channel 2 program 1 gate 50\n"
      "phrase p | [c4 e4 g4]/2 c5/4~ c5/8~ c5/8~ | c5/4 [e4 g4]/4~ [e4 g4]/2 |\n"
      "section s\n  k p\nsong s\n",
      "t.txt");
  // The chord sounds half its length (gate 50); tied notes sound whole.
  const std::vector<Hit> want = {{0, Q, 60}, {0, Q, 64}, {0, Q, 67}, {2 * Q, 3 * Q, 72}, {5 * Q, 3 * Q, 64},
                                 {5 * Q, 3 * Q, 67}};
  EXPECT_EQ(Hits(s.tracks[0]), want);
}

// Traced: tick 0 is the first beat (80+8=88); Q/2 lies between beats (80-4=76); Q is another beat
// (82); 2Q with ! gives 82+18=100; 3Q with ? gives 82-25=57.
TEST(MusicNotes, VelocityFollowsTheBeatAndTheMarks) {
  const Score s = Read("phrase p | c4/8 c4 c4/4 c4! c4? |\nsection s\n  lead p\nsong s\n");
  std::vector<int> v;
  for (const Note& n : s.tracks[0].notes) v.push_back(n.velocity);
  // track velocity 80: +8 on the bar's first beat, +2 on the other beats,
  // -4 between beats; ! adds 18, ? takes 25.
  EXPECT_EQ(v, (std::vector<int>{88, 76, 82, 100, 57}));
}

// Sixteen steps fill a 4/4 bar, so each step is Q/4: the X at step 8 lands on 2Q and the final hat
// x at step 15 on 15Q/4. With "steps 12" each step is Q/3. Beat t follows b, so it starts at 4Q. A
// row may name its key by number (38) instead of by drum name.
TEST(MusicDrums, GridStepsAndAccents) {
  const Score s = Read(
      "beat b\n"
      "  kick  x... .... X... ....\n"
      "  hat   ..o. .... .... ...x\n"
      "beat t steps 12\n"
      "  38 x.. x.. x.. x.x\n"
      "section s\n  drums b t\nsong s\n");
  const Track& d = s.tracks[1];
  const std::vector<Hit> want = {{0, Q / 4, 36},         {2 * Q, Q / 4, 36},     {Q / 2, Q / 4, 42},
                                 {15 * Q / 4, Q / 4, 42}, {4 * Q, Q / 3, 38},     {5 * Q, Q / 3, 38},
                                 {6 * Q, Q / 3, 38},      {7 * Q, Q / 3, 38},     {7 * Q + 2 * Q / 3, Q / 3, 38}};
  EXPECT_EQ(Hits(d), want);
  // The hit at tick 0 keeps the plain track velocity 90, so grid hits get no first-beat accent; X
  // adds 25 and o takes 35.
  EXPECT_EQ(d.notes[0].velocity, 90);
  EXPECT_EQ(d.notes[1].velocity, 115);  // X
  EXPECT_EQ(d.notes[2].velocity, 55);   // o
}

// intro is 2 bars of b. Section a is 4 bars, both in lead (p, p+7 twice, one bar of rest) and in
// drums (b*4). The song is 2 + 2 × 4 = 10 bars, and the loop starts after the intro, at 2 bars =
// 8Q. Bars 5 and 9 hold the rest, so they have no lead note.
TEST(MusicSong, SectionsRepeatsTranspositionsRestsAndLoop) {
  const Score s = Read(
      "phrase p | c4/1 |\n"
      "beat b\n  kick x... .... .... ....\n"
      "section intro\n  drums b*2\n"
      "section a\n"
      "  lead  p p+7*2 rest\n"
      "  drums b*4\n"
      "song intro loop a*2\n");
  EXPECT_EQ(s.length, 10 * 4 * Q);
  EXPECT_EQ(s.loop_tick, 8 * Q);
  std::vector<std::pair<int64_t, int>> lead;
  for (const Note& n : s.tracks[0].notes) lead.push_back({n.tick / (4 * Q), n.key});
  EXPECT_EQ(lead, (std::vector<std::pair<int64_t, int>>{{2, 60}, {3, 67}, {4, 67}, {6, 60}, {7, 67}, {8, 67}}));
  // One kick per bar, ten bars.
  EXPECT_EQ(s.tracks[1].notes.size(), 10u);
  EXPECT_NEAR(s.Seconds(), 20.0, 1e-9);  // 10 bars of 4 beats at 120
}

// The single dotted half, 3Q, fills exactly one 3/4 bar.
TEST(MusicSong, HeaderValues) {
  const Score s = ParseScore(
      "title Town Walk\ntempo 108\ntime 3/4\nkey Bb\n"
      "track t channel 3 program 13 volume 90 pan 30 reverb 70 chorus 5\n"
      "phrase p | c4/2. |\nsection s\n  t p\nsong s\n",
      "t.txt");
  EXPECT_EQ(s.title, "Town Walk");
  EXPECT_DOUBLE_EQ(s.tempo, 108);
  EXPECT_EQ(s.beats, 3);
  EXPECT_EQ(s.beat_unit, 4);
  EXPECT_TRUE(s.has_key);
  // Flats are counted as negative sharps: Bb has two flats.
  EXPECT_EQ(s.key_sharps, -2);
  EXPECT_FALSE(s.key_minor);
  EXPECT_EQ(s.length, 3 * Q);
  // A song with no loop word keeps loop_tick at -1.
  EXPECT_EQ(s.loop_tick, -1);
  const Track& t = s.tracks.at(0);
  EXPECT_EQ(t.channel, 3);
  EXPECT_EQ(t.program, 13);
  EXPECT_EQ(t.volume, 90);
  EXPECT_EQ(t.pan, 30);
  EXPECT_EQ(t.reverb, 70);
  EXPECT_EQ(t.chorus, 5);
}

TEST(MusicSong, MistakesNameTheirLine) {
  // Lines are counted from the first line of kHead (4 lines).
  struct Case {
    const char* body;
    int line;
    const char* why;
  } cases[] = {
      {"phrase p | c4/4 d4 e4 |\nsection s\n  lead p\nsong s\n", 5, "holds 3 quarter notes; a bar holds 4"},
      {"phrase p\n  | c4/2 d4/4 e4/4 |\n  | c4/2. d4/2 |\nsection s\n  lead p\nsong s\n", 7, "runs past the end of bar 2"},
      {"phrase p | c4 d4 e4 f4 |\nsection s\n  lead p\nsong s\n", 5, "needs a length"},
      {"phrase p | c4/3 |\nsection s\n  lead p\nsong s\n", 5, "bad length"},
      {"phrase p | h4/1 |\nsection s\n  lead p\nsong s\n", 5, "'h4' is not a note"},
      {"phrase p | c4/2~ d4/2 |\nsection s\n  lead p\nsong s\n", 5, "does not hold the same note"},
      {"phrase p | c4/1~ |\nsection s\n  lead p\nsong s\n", 5, "ends with a tie"},
      {"phrase p | r/2~ r/2 |\nsection s\n  lead p\nsong s\n", 5, "rest cannot be tied"},
      {"phrase p | c4/1 |\nsection s\n  lead q\nsong s\n", 7, "no phrase or beat named 'q'"},
      {"phrase p | c4/1 |\nsection s\n  bass p\nsong s\n", 7, "no track named 'bass'"},
      {"phrase p | c4/1 |\nbeat b\n  kick x...\nsection s\n  lead p\nsong s\n", 7, "has 4 steps; a bar has 16"},
      {"phrase p | c4/1 |\nbeat b\n  kick x... .... .... ....\n  hat x... .... .... .... x... .... .... ....\n"
       "section s\n  lead p\nsong s\n",
       8, "differ in length"},
      {"beat b\n  gong x... .... .... ....\nsection s\n  drums b\nsong s\n", 6, "'gong' is not a drum"},
      {"beat b\n  kick x..y .... .... ....\nsection s\n  drums b\nsong s\n", 6, "step 'y'"},
      {"beat b\n  kick x... .... .... ....\nsection s\n  lead b\nsong s\n", 8, "drum channel 10"},
      {"beat b\n  kick x... .... .... ....\nsection s\n  drums b+2\nsong s\n", 8, "cannot be transposed"},
      {"phrase p | c4/1 |\nsection s\n  lead p*2\n  drums rest\nsong s\n", 8, "lasts 4 quarter notes, track 'lead' 8"},
      {"phrase p | c4/1 |\nsection s\n  lead p+70\nsong s\n", 7, "out of range"},
      {"phrase p | g9/1 |\nsection s\n  lead p+1\nsong s\n", 7, "beyond the MIDI range"},
      {"phrase p | c4/1 |\nsection s\n  lead p\nsong s t\n", 8, "no section named 't'"},
      {"phrase p | c4/1 |\nsection s\n  lead p\n", 7, "no song"},
      {"phrase p | c4/1 |\nsection s\n  lead p\nsong s loop\n", 8, "very end"},
      {"phrase p | c4/1 |\nkey C\n", 6, "must come before"},
      {"track bass channel 1 program 34\n", 5, "share channel 1"},
      {"track bass channel 2\n", 5, "needs a program"},
      {"track bass program 34\n", 5, "needs a channel"},
      {"track bass channel 2 program 34 colour 3\n", 5, "unknown track setting 'colour'"},
      {"tempo 90\n", 5, "'tempo' given twice"},
      {"flourish\n", 5, "unknown word 'flourish'"},
      {"phrase p | c4/1 |\nphrase p | d4/1 |\n", 6, "used twice"},
  };
  // Every case must throw; the message must name both the line and the reason.
  for (const Case& c : cases) {
    try {
      Read(c.body);
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("t.txt line " + std::to_string(c.line) + ":"), std::string::npos) << m;
      EXPECT_NE(m.find(c.why), std::string::npos) << m;
    }
  }
}

// ---------------------------------------------------------- MIDI bytes --

TEST(MidiFile, VariableLengthQuantities) {
  // The examples of the Standard MIDI File description.
  struct Case {
    // Seven bits go in each byte, most significant group first, and every byte but the last has
    // its top bit set: 0x80 = 1×128 + 0 gives 0x81 0x00.
    uint32_t value;
    std::vector<int> bytes;
  } cases[] = {{0x00, {0x00}},
               {0x40, {0x40}},
               {0x7F, {0x7F}},
               {0x80, {0x81, 0x00}},
               {0x2000, {0xC0, 0x00}},
               {0x3FFF, {0xFF, 0x7F}},
               {0x4000, {0x81, 0x80, 0x00}},
               {0x100000, {0xC0, 0x80, 0x00}},
               {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
               {0x200000, {0x81, 0x80, 0x80, 0x00}},
               {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const Case& c : cases) {
    const std::string v = VarLen(c.value);
    std::vector<int> got(v.begin(), v.end());
    // A plain char may be signed, so bytes of 0x80 and above would read as negative without this
    // mask.
    for (int& b : got) b &= 0xFF;
    EXPECT_EQ(got, c.bytes) << std::hex << c.value;
  }
}

// A small reader of what the writer produced: chunks, delta times, events.
struct Event {
  int64_t tick;
  std::vector<int> bytes;  // status and data, or FF type data... for metas
};
struct Midi {
  // Starting at -1 makes a header that was never read show up in the comparisons.
  int format = -1, tracks = -1, division = -1;
  std::vector<std::vector<Event>> track;
};

// The reader throws on a short file, a missing chunk tag, a chunk length that disagrees with its
// events, or bytes left after the last track. A decode that passes therefore also checks the chunk
// lengths the writer wrote. Every event must carry its own status byte.
Midi Decode(const std::string& f) {
  Midi m;
  size_t p = 0;
  auto byte = [&]() -> int {
    if (p >= f.size()) throw std::runtime_error("past the end");
    // The cast keeps bytes in 0..255.
    return static_cast<uint8_t>(f[p++]);
  };
  // Reads n bytes as a big-endian number, as chunk lengths and header fields are stored.
  auto be = [&](int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint32_t>(byte());
    return v;
  };
  // The inverse of VarLen: it shifts in seven bits per byte until a byte with the top bit clear.
  auto var = [&]() {
    uint32_t v = 0;
    for (;;) {
      const int b = byte();
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
  };
  if (f.substr(0, 4) != "MThd") throw std::runtime_error("no MThd");
  p = 4;
  if (be(4) != 6) throw std::runtime_error("header length");
  m.format = static_cast<int>(be(2));
  m.tracks = static_cast<int>(be(2));
  m.division = static_cast<int>(be(2));
  for (int t = 0; t < m.tracks; ++t) {
    if (f.substr(p, 4) != "MTrk") throw std::runtime_error("no MTrk");
    p += 4;
    const size_t end = p + be(4);
    std::vector<Event> ev;
    int64_t tick = 0;
    while (p < end) {
      // Delta times accumulate into absolute ticks, so expectations can name ticks directly.
      tick += var();
      Event e{tick, {}};
      const int status = byte();
      e.bytes.push_back(status);
      // A meta event is FF, a type byte, a variable-length count and that many data bytes.
      if (status == 0xFF) {
        e.bytes.push_back(byte());
        const uint32_t n = var();
        for (uint32_t i = 0; i < n; ++i) e.bytes.push_back(byte());
      } else {
        const int kind = status & 0xF0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other
        // channel message carries two.
        const int n = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        for (int i = 0; i < n; ++i) e.bytes.push_back(byte());
      }
      ev.push_back(e);
    }
    if (p != end) throw std::runtime_error("track length");
    m.track.push_back(ev);
  }
  if (p != f.size()) throw std::runtime_error("bytes after the last track");
  return m;
}

TEST(MidiFile, FormatOneWithATempoTrackAndOneTrackPerPart) {
  const Score s = ParseScore(
      "title Tune\ntempo 150\ntime 3/4\nkey Am\n"
      "track lead channel 2 program 81 volume 90 pan 20 gate 50\n"
      "track drums channel 10\n"
      "phrase p | c4/4 c4/4 e4/4 |\n"
      "beat b\n  kick x... .... ....\n"
      "section s\n  lead p\n  drums b\n"
      "song loop s*2\n",
      "t.txt");
  const Midi m = Decode(EncodeMidi(s));
  EXPECT_EQ(m.format, 1);
  EXPECT_EQ(m.tracks, 3);
  EXPECT_EQ(m.division, 480);
  ASSERT_EQ(m.track.size(), 3u);

  // 2880 is two 3/4 bars at 480 ticks a quarter, 2 × 3 × 480. The tempo is 60,000,000 / 150 =
  // 400000 = 0x061A80 microseconds a quarter. In 3, 2 the denominator is given as a power of two
  // (4 = 2^2). The loop word comes before the first section, so loopStart sits at tick 0.
  const std::vector<Event> tempo = {
      {0, {0xFF, 0x03, 'T', 'u', 'n', 'e'}},
      {0, {0xFF, 0x58, 3, 2, 24, 8}},                    // 3/4
      {0, {0xFF, 0x59, 0, 1}},                           // A minor: no sharps, minor
      {0, {0xFF, 0x51, 0x06, 0x1A, 0x80}},               // 400000 us a quarter = 150 a minute
      {0, {0xFF, 0x06, 'l', 'o', 'o', 'p', 'S', 't', 'a', 'r', 't'}},
      {2880, {0xFF, 0x06, 'l', 'o', 'o', 'p', 'E', 'n', 'd'}},
      {2880, {0xFF, 0x2F}},
  };
  ASSERT_EQ(m.track[0].size(), tempo.size());
  for (size_t i = 0; i < tempo.size(); ++i) {
    EXPECT_EQ(m.track[0][i].tick, tempo[i].tick) << i;
    EXPECT_EQ(m.track[0][i].bytes, tempo[i].bytes) << i;
  }

  // The lead on channel 2 (status nibble 1): name, program 81 (sent as 80),
  // volume, pan, reverb and chorus, then the notes; gate 50 ends each note
  // halfway, and the repeated c4 is let go before it is struck again.
  std::vector<std::pair<int64_t, std::vector<int>>> lead;
  for (const Event& e : m.track[1]) lead.push_back({e.tick, e.bytes});
  // Reverb 40 and chorus 0 appear although the track line names neither. Velocities 98 and 92
  // follow from a base of 90 with the +8 first-beat and +2 beat accents. Each 480-tick quarter
  // sounds 240 ticks, and note-offs carry velocity 64.
  const std::vector<std::pair<int64_t, std::vector<int>>> want = {
      {0, {0xFF, 0x03, 'l', 'e', 'a', 'd'}},
      {0, {0xC1, 80}},
      {0, {0xB1, 7, 90}},
      {0, {0xB1, 10, 20}},
      {0, {0xB1, 91, 40}},
      {0, {0xB1, 93, 0}},
      {0, {0x91, 60, 98}},
      {240, {0x81, 60, 64}},
      {480, {0x91, 60, 92}},
      {720, {0x81, 60, 64}},
      {960, {0x91, 64, 92}},
      {1200, {0x81, 64, 64}},
      {1440, {0x91, 60, 98}},
      {1680, {0x81, 60, 64}},
      {1920, {0x91, 60, 92}},
      {2160, {0x81, 60, 64}},
      {2400, {0x91, 64, 92}},
      {2640, {0x81, 64, 64}},
      {2880, {0xFF, 0x2F}},
  };
  EXPECT_EQ(lead, want);

  // Drums: no program change, notes on channel 10 (nibble 9), end at the song's end.
  int on = 0;
  for (const Event& e : m.track[2]) {
    EXPECT_NE(e.bytes[0], 0xC9);
    if (e.bytes[0] == 0x99) ++on;
  }
  EXPECT_EQ(on, 2);
  EXPECT_EQ(m.track[2].back().tick, 2880);
  EXPECT_EQ(m.track[2].back().bytes, (std::vector<int>{0xFF, 0x2F}));
}

// Each half note lasts exactly 960 ticks at gate 100, so the first off and the second on share
// tick 960. Putting the off first keeps it from silencing the new note.
TEST(MidiFile, NoteOffComesBeforeTheNextNoteOnTheSameTick) {
  // Full-length notes of the same key: the off and the next on share a tick.
  const Score s = ParseScore("track t channel 1 program 1 gate 100\nphrase p | c4/2 c4/2 |\nsection s\n  t p\nsong s\n",
                             "t.txt");
  const Midi m = Decode(EncodeMidi(s));
  std::vector<int> order;
  for (const Event& e : m.track[1])
    if (e.tick == 960 && e.bytes[0] != 0xFF) order.push_back(e.bytes[0]);
  EXPECT_EQ(order, (std::vector<int>{0x80, 0x90}));
}

}  // namespace

// ------------------------------------------------- the game's own pieces --

namespace {

TEST(GamePieces, EachPieceLastsAMinuteWithMelodyBassAndDrums) {
  for (const char* name : {"theme", "town", "newgim2"}) {
    SCOPED_TRACE(name);
    // The pieces are read from the source tree, and each file's name is passed as the source name
    // for error messages.
    std::ifstream in(std::string(QVK_SOURCE_DIR) + "/content/music/" + name + ".txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const Score s = ParseScore(text, name);
    EXPECT_GE(s.Seconds(), 60.0);
    EXPECT_GT(s.loop_tick, 0);
    // Ticks in a bar: 4Q × beats / beat_unit, so 3/4 gives 3Q and 4/4 gives 4Q.
    EXPECT_EQ(s.length % (4LL * Q * s.beats / s.beat_unit), 0);  // whole bars, so a loop keeps the beat
    int drums = 0, tuned = 0;
    for (const Track& t : s.tracks) {
      // A track with no notes counts towards neither kind.
      if (t.notes.empty()) continue;
      (t.channel == 10 ? drums : tuned) += 1;
    }
    EXPECT_EQ(drums, 1);
    EXPECT_GE(tuned, 2);  // a melody and a bass at least
    // Nothing sounds past the end: a loop starts clean.
    for (const Track& t : s.tracks)
      for (const Note& n : t.notes) EXPECT_LE(n.tick + n.length, s.length) << t.name;
  }
}

}  // namespace
