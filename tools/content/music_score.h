#pragma once
// The music writer of the content builder: a note list (the notation of
// content/music/README.md) is read into a Score, a flat list of timed notes
// per track, and written as a Standard MIDI File of format 1. Pure (no
// files), so the tests can drive it directly.
#include <cstdint>
#include <string>
#include <vector>

namespace content::music {

constexpr int kTicksPerQuarter = 480;

struct Note {
  int64_t tick = 0;    // start
  int64_t length = 0;  // until the note-off
  int key = 60;        // MIDI note number (60 = c4, middle C)
  int velocity = 90;
};

struct Track {
  std::string name;
  int channel = 1;   // 1..16 as written (10 = drums)
  int program = 0;   // General MIDI number 1..128; 0 = none sent
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  std::vector<Note> notes;
};

struct Score {
  std::string title;
  double tempo = 120;            // quarter notes per minute
  int beats = 4, beat_unit = 4;  // time signature
  bool has_key = false;
  int key_sharps = 0;            // key signature: sharps (> 0) or flats (< 0)
  bool key_minor = false;
  int64_t length = 0;            // ticks: the end of the last bar
  int64_t loop_tick = -1;        // where a looping player should jump back to; -1 = none
  std::vector<Track> tracks;
  double Seconds() const { return static_cast<double>(length) / kTicksPerQuarter * 60.0 / tempo; }
};

// Reads a note list; a mistake throws content::Error naming `file` and the line.
Score ParseScore(const std::string& text, const std::string& file);

// MIDI note number of a name such as "c4" (60), "f#2" or "bb3"; -1 when the
// text is not a note name or the note is beyond 0..127.
int NoteNumber(const std::string& name);

// Variable-length quantity of a MIDI file (7 bits a byte, high bit = more).
std::string VarLen(uint32_t value);

// A format-1 Standard MIDI File: a tempo track (name, time and key
// signature, tempo, loop markers) and one track per Track.
std::string EncodeMidi(const Score& score);

}  // namespace content::music
