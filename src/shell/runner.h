#pragma once
// The headless script runner: plays the game from a script, frame by frame,
// on a stepped clock (the host's frame_ms per frame), with no window and no
// audio device. Its commands are one table in runner.cpp.
#include <iosfwd>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace shell {

// Runs a whole script. Every console log line is written to out as it is
// logged. Returns the process exit code: 0 when the script completed (or the
// game ended), 1 when the game failed, 2 for a malformed script line. With
// replay_only the script may hold only the lines a recording is made of
// (and lines that only print); any other line refuses the whole script
// before it starts (exit code 2).
int RunScript(platform::HeadlessHost& host, const std::string& script, std::ostream& out, std::ostream& err,
              bool replay_only = false);

// Writes one line per script command (its arguments and what it does), for
// the command line's --help.
void WriteScriptHelp(std::ostream& out);

}  // namespace shell
