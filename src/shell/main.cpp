// qvk: the game. Thin: reads the command line, builds a platform and a game,
// runs it.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "base/text.h"
#include "platform/host_io.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/recorder.h"
#include "platform/sdl/sdl_platform.h"
#include "game/game.h"
#include "shell/runner.h"
#include "shell/shell.h"

namespace {

const char* kUsage =
    "Usage: qvk [OPTION]...\n"
    "A side-scrolling platform game with a built-in level editor.\n"
    "\n"
    "  --windowed          play in a window instead of full screen\n"
    "  --record FILE       write the play as a script that a headless run replays\n"
    "                      (the seed, every frame's clock step and every input)\n"
    "  --root DIR          use DIR as the game folder (its content is in DIR/default)\n"
    "  --headless          run without a window or sound, from a script\n"
    "  --script FILE       the script to run (with --headless)\n"
    "  --replay FILE       replay a recording headless: only the lines a recording\n"
    "                      is made of are taken (use it for recordings from others)\n"
    "  --frame-ms N        milliseconds per frame of a headless run (default 16)\n"
    "  --seed N            seed of the random generator (default: 1 for a headless\n"
    "                      run, the time of day for the game)\n"
    "  --no-config         start with the default settings and keep no settings\n"
    "                      (maps saved in the editor still go to your maps folder)\n"
    "  --config            keep settings and console lines in a headless run too,\n"
    "                      and use the folder of your own maps\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

int Usage(int code) {
  std::ostream& out = code == 0 ? std::cout : std::cerr;
  out << kUsage << "\nScript lines of a headless run, run in order between frames:\n";
  shell::WriteScriptHelp(out);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Options options;
  bool headless = false;
  // -1 as the run goes (kept for the game, not for a headless script), 0 no, 1 yes.
  int keep_config = -1;
  std::string script_file;
  std::string record_file;
  bool replay_only = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "qvk: " << name << " needs a value\n";
        return nullptr;
      }
      return argv[++i];
    };
    // Numbers are whole decimal numbers: an optional minus sign (no plus
    // sign), digits, and nothing else but spaces around them.
    int64_t n = 0;
    if (a == "--help" || a == "-h") return Usage(0);
    if (a == "--version") {
      std::cout << "QVK " << QVK_VERSION_TEXT << "\n";
      return 0;
    }
    if (a == "--windowed") {
      options.windowed = true;
    } else if (a == "--no-config" || a == "--config") {
      keep_config = a == "--config" ? 1 : 0;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--root") {
      const char* v = value("--root");
      if (!v) return Usage(2);
      options.root = v;
    } else if (a == "--record") {
      const char* v = value("--record");
      if (!v) return Usage(2);
      record_file = v;
    } else if (a == "--script" || a == "--replay") {
      const char* v = value(a.c_str());
      if (!v) return Usage(2);
      if (!script_file.empty()) {
        std::cerr << "qvk: one --script or --replay at a time\n";
        return Usage(2);
      }
      script_file = v;
      if (a == "--replay") {
        replay_only = true;
        headless = true;
      }
    } else if (a == "--frame-ms") {
      const char* v = value("--frame-ms");
      if (!v || !base::ParseInt(v, n) || n < 1 || n > 10000) {
        std::cerr << "qvk: --frame-ms needs a whole number of milliseconds from 1 to 10000\n";
        return Usage(2);
      }
      options.frame_ms = static_cast<int>(n);
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v || !base::ParseInt(v, n)) {
        std::cerr << "qvk: --seed needs a whole number\n";
        return Usage(2);
      }
      options.seed_given = true;
      options.seed = static_cast<uint64_t>(n);
    } else {
      std::cerr << "qvk: unknown option '" << a << "'\n";
      return Usage(2);
    }
  }

  if (headless != !script_file.empty()) {
    std::cerr << "qvk: --headless and --script go together\n";
    return Usage(2);
  }

  if (headless && !record_file.empty()) {
    std::cerr << "qvk: --record records the game in its window, not a headless run\n";
    return Usage(2);
  }

  // A script runs the same on every machine: it reads no player's settings
  // unless it asks to. Nor does a recorded game, whose replay is such a
  // script: it starts from the settings its replay will have.
  if (keep_config == 1 || (keep_config == -1 && !headless && record_file.empty())) {
    options.config_folder = platform::UserConfigFolder();
    options.state_folder = platform::UserStateFolder();
  }
  // The maps a player makes are the player's explicit work, kept with
  // --no-config too; a script or a recording (and its replay) sees them
  // only with --config, so that it plays the same everywhere.
  if (keep_config == 1 || (!headless && record_file.empty())) options.data_folder = platform::UserDataFolder();

  std::string error;
  if (headless) {
    std::string script;
    if (!platform::ReadHostFile(script_file, script, &error)) {
      std::cerr << "qvk: " << error << "\n";
      return 2;
    }
    auto host = platform::CreateHeadlessPlatform(options, &error);
    if (!host) {
      std::cerr << shell::StartFailure(error) << "\n";
      return 1;
    }
    return shell::RunScript(*host, script, std::cout, std::cerr, replay_only);
  }

  // A recording names its seed, so the game needs one it knows.
  if (!record_file.empty() && !options.seed_given) {
    options.seed_given = true;
    options.seed = platform::Random::TimeSeed();
  }
  auto host = platform::CreateSdlPlatform(options, &error);
  if (!host) {
    const std::string text = shell::StartFailure(error);
    std::cerr << text << "\n";
    platform::ShowStartupMessageBox("QVK", text);
    return 1;
  }
  std::unique_ptr<platform::Recorder> recorder;
  if (!record_file.empty()) {
    recorder = platform::Recorder::Start(host->Get(), record_file, options.seed, &error);
    if (!recorder) {
      std::cerr << "qvk: " << error << "\n";
      return 2;
    }
  }
  std::unique_ptr<Game> game = NewGame(&host->Get());
  const bool started = shell::StartUp(*game, &error);
  const bool ok = started && shell::MainLoop(*game, &error);
  shell::Release(*game);
  if (recorder && !recorder->Writing()) std::cerr << "qvk: the recording " << record_file << " is incomplete\n";
  if (!ok) {
    const std::string text = started ? shell::FrameFailure(error) : shell::StartFailure(error);
    std::cerr << text << "\n";
    host->Get().display->ShowMessageBox("QVK", text);
    return 1;
  }
  return 0;
}
