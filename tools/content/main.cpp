// qvk-content SOURCE OUT: builds the game's content folder.
//
// SOURCE is the content/ folder of the source tree, OUT the "default" folder
// beside the game (created when missing). Every picture is drawn here, from
// the drawing code of this folder and the pixel maps of SOURCE; stuff.cfg is
// checked and copied; the map texts of SOURCE/maps are built into .qgm files;
// the recipes of SOURCE/sounds are rendered to .wav files and the note lists
// of SOURCE/music written as .mid files.
// Any malformed source stops the build with a message and exit code 1.
//
// qvk-content --icons OUT draws the desktop icon into OUT/hicolor/.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "content.h"
#include "icon.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/host_io.h"

namespace content {

std::string ReadSource(const Paths& p, const std::string& relative) {
  std::string bytes, why;
  if (!platform::ReadHostFile(p.source + "/" + relative, bytes, &why)) throw Error(why);
  return bytes;
}

void WriteOutput(const Paths& p, const std::string& name, const std::string& bytes) {
  std::string why;
  if (!platform::WriteHostFile(p.out + "/" + name, bytes, &why)) throw Error(why);
}

void WriteBitmap(const Paths& p, const std::string& name, const art::Image& img) {
  std::string bytes;
  if (!platform::EncodeBmp24(art::ToSurface(img), bytes)) throw Error("cannot encode " + name);
  WriteOutput(p, name, bytes);
}

}  // namespace content

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
    // The desktop icon in every size, in the hicolor theme's folders.
    try {
      content::BuildIcons(argv[2]);
    } catch (const std::exception& e) {
      std::cerr << "qvk-content: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: qvk-content CONTENT_FOLDER OUTPUT_FOLDER\n"
                 "       qvk-content --icons OUTPUT_FOLDER\n";
    return 1;
  }
  content::Paths paths{argv[1], argv[2]};
  if (::mkdir(paths.out.c_str(), 0755) != 0 && errno != EEXIST) {
    std::cerr << "qvk-content: cannot create '" << paths.out << "': " << std::strerror(errno) << "\n";
    return 1;
  }
  try {
    const std::string cfg = content::ReadSource(paths, "stuff.cfg");
    const content::Stuff stuff = content::ParseStuff(cfg);
    content::WriteOutput(paths, "stuff.cfg", cfg);
    content::BuildFont(paths, stuff);
    content::BuildActorSheets(paths, stuff);
    content::BuildEditSheet(paths);
    const auto sheets = content::BuildTileSheets(paths);
    content::CheckTileLines(stuff, sheets);
    content::BuildMaps(paths, sheets);
    content::BuildSounds(paths);
    content::BuildMusic(paths);
  } catch (const std::exception& e) {
    std::cerr << "qvk-content: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
