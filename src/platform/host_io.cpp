#include "platform/host_io.h"

#include <cerrno>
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
  f.close();
  if (!f) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace platform
