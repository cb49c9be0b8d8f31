#pragma once
// The headless script runner: plays the game from a script, frame by frame,
// on a stepped clock (the host's frame_ms per frame), with no window and no
// audio device. Its commands are one table in runner.cpp.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"

struct Game;

namespace shell {

// Runs a whole script. Every console log line is written to out as it is
// logged. Returns the process exit code: 0 when the script completed (or the
// game ended), 1 when the game failed, 2 for a malformed script line. With
// replay_only the script may hold only the lines a recording is made of
// (and lines that only print); any other line refuses the whole script
// before it starts (exit code 2).
int RunScript(platform::HeadlessHost& host, const std::string& script, std::ostream& out, std::ostream& err,
              bool replay_only = false);

// Plays a script on a game that is already started (StartUp done) and
// leaves it running: for a caller that plays many scripts on one game. Its
// log lines go where the game's OnLogLine sends them. At most max_frames
// frames run (no bound when negative); the rest of the script is skipped
// once they have. Exit codes as RunScript's.
int RunScriptOn(platform::HeadlessHost& host, Game& g, const std::string& script, std::ostream& out,
                std::ostream& err, bool replay_only, int64_t max_frames);

// Writes one line per script command (its arguments and what it does), for
// the command line's --help.
void WriteScriptHelp(std::ostream& out);

}  // namespace shell
