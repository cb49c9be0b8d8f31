#pragma once
// A temporary folder for tests; no game code.
#include <functional>
#include <string>

namespace testsupport {

// A fresh empty folder under the system's temporary folder, removed when the
// object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file (bytes as given) under the folder; creates folders on the way.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string path_;
};

// Runs `body` in a child process that file permissions bind. When the tests
// run as root (as CI does), the child first gives the folder `path` (and all
// in it) to the user "nobody" and becomes that user, so a test of a folder
// without write permission checks something there too. Returns the body's
// result (0..255), or -1 when the child could not be set up or crashed.
int RunUnprivileged(const std::string& path, const std::function<int()>& body);

}  // namespace testsupport

