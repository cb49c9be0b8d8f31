/*
 * Works on files and folders named by host paths. It reads and writes whole files through streams,
 * appends to a file through stdio with a flush after every write, finds the XDG folders from the
 * environment, and creates folder chains with stat and mkdir. Each call reports failure by
 * returning false and, when an error string is given, filling it with the path and, where there is
 * one, the errno text. The only state kept between calls is an appender's open file and its
 * failure flag.
 */
#include "platform/host_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

bool ReadHostFile(const std::string& path, std::string& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  // The file is read in full into a buffer and assigned to out only after the read succeeds, so a
  // failed read leaves out as it was.
  std::ostringstream ss;
  ss << f.rdbuf();
  if (f.bad()) {
    if (error) *error = "cannot read '" + path + "'";
    return false;
  }
  out = ss.str();
  return true;
}

bool WriteHostFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    if (error) *error = "cannot create '" + path + "': " + std::strerror(errno);
    return false;
  }
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so checking the stream after close also catches errors that show
  // up only on that flush.
  f.close();
  if (!f) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

HostFileAppender::~HostFileAppender() {
  if (f_) std::fclose(f_);
}

bool HostFileAppender::Open(const std::string& path, std::string* error) {
  // Reopening closes any earlier file and clears failed_, so one appender can be used again.
  if (f_) std::fclose(f_);
  failed_ = false;
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) {
    if (error) *error = "cannot create '" + path + "': " + std::strerror(errno);
    failed_ = true;
    return false;
  }
  return true;
}

bool HostFileAppender::Write(const std::string& bytes) {
  if (!f_ || failed_) return false;
  // A short write or a failed flush sets failed_, and it stays set until the next Open.
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size() || std::fflush(f_) != 0) failed_ = true;
  return !failed_;
}

namespace {

std::string XdgFolder(const char* variable, const char* fallback_under_home) {
  // The base directory rules ignore a relative path in the variable.
  const char* v = std::getenv(variable);
  // Example: XDG_CONFIG_HOME=/x gives /x/qvk. When it is unset or relative, HOME=/h gives
  // /h/.config/qvk.
  if (v && v[0] == '/') return std::string(v) + "/qvk";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/" + fallback_under_home + "/qvk";
  return "";
}

}  // namespace

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string UserStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }
std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

bool MakeHostFolders(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no folder";
    return false;
  }
  // Visits each prefix that ends before a slash, then the whole path. For "/a/b" the prefixes are
  // "/a" and "/a/b"; "/" itself is skipped because p starts at 1.
  for (size_t p = 1; p <= path.size(); ++p) {
    if (p < path.size() && path[p] != '/') continue;
    const std::string part = path.substr(0, p);
    struct stat st;
    if (stat(part.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      if (error) *error = "'" + part + "' is not a folder";
      return false;
    }
    // EEXIST is accepted because the folder may have been made since the stat.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create '" + part + "': " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace platform
