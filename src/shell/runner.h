#pragma once
// The headless script runner: plays the game from a script, frame by frame,
// on a stepped clock, with no window and no audio device.
#include <iosfwd>
#include <string>

#include "platform/platform.h"

namespace shell {

// Runs a whole script. Every console log line is written to out as it is
// logged. Returns the process exit code: 0 when the script completed (or the
// game ended), 1 when the game failed, 2 for a malformed script line.
int RunScript(platform::HeadlessHost& host, const std::string& script, std::ostream& out, std::ostream& err);

}  // namespace shell
