// Game paths (Windows-1252, backslashes) on a POSIX file system. Names turn
// into UTF-8 only here, at the host boundary.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/text.h"
#include "platform/host_io.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

using base::Fail;

std::string ErrnoText(int err) { return std::strerror(err); }

// Splits a game path at its separators; empty parts are dropped.
std::vector<std::string_view> SplitParts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// A host file name that a game path can name: it converts to Windows-1252
// and back unchanged and holds no separator.
bool Representable(const std::string& host_name) {
  if (host_name.find('\\') != std::string::npos) return false;
  return Cp1252ToUtf8(Utf8ToCp1252(host_name)) == host_name;
}

bool LexistsHost(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

// The entry of folder dir whose game name equals name ignoring case ("" when
// none). When several do, the first in byte order wins, so the choice never
// depends on the order the folder lists them in.
std::string FindIgnoringCase(const std::string& dir, std::string_view name) {
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return "";
  std::string best;
  while (dirent* e = readdir(d)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == ".." || !Representable(entry)) continue;
    if (Cp1252EqualsIgnoreCase(Utf8ToCp1252(entry), name) && (best.empty() || entry < best)) best = entry;
  }
  closedir(d);
  return best;
}

// Follows a chain of symbolic links to the path they end at, which need not
// exist yet. False for a loop or an unreadable link.
bool FollowLinks(std::string& host) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(host.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
    target.resize(static_cast<size_t>(n));
    if (target[0] != '/') {
      const size_t slash = host.rfind('/');
      target = (slash == std::string::npos ? std::string() : host.substr(0, slash + 1)) + target;
    }
    host = target;
  }
  return false;
}

bool StatHost(const std::string& host, struct stat& st) {
  if (host.find('\0') != std::string::npos) return false;
  return stat(host.c_str(), &st) == 0;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<uint8_t>(Cp1252Lower(a[i]));
    const auto cb = static_cast<uint8_t>(Cp1252Lower(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // same letters: a fixed order all the same
}

// Wildcard match ignoring case: '*' any run of characters, '?' one character.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;  // "every file", dot or not
  size_t p = 0, s = 0;
  size_t star = std::string_view::npos, star_s = 0;
  while (s < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_s = s;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || Cp1252Lower(pattern[p]) == Cp1252Lower(name[s]))) {
      ++p;
      ++s;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      s = ++star_s;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool WriteFully(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::atomic<unsigned> temp_counter{0};

}  // namespace

namespace {

// A host path made absolute (from the working directory) and written the
// game's way.
std::string AbsoluteGameForm(const std::string& host_path) {
  std::string host = host_path;
  if (host.empty() || host[0] != '/') {
    char buf[4096];
    std::string cwd = getcwd(buf, sizeof buf) ? buf : "/";
    host = host.empty() ? cwd : cwd + "/" + host;
  }
  std::string game = Utf8ToCp1252(host);
  std::replace(game.begin(), game.end(), '/', '\\');
  return game;
}

}  // namespace

Files::Files(const std::string& app_folder_host) {
  current_ = "\\";
  app_path_ = FullPath(AbsoluteGameForm(app_folder_host));
  current_ = app_path_;
}

bool Files::SetMakerFolder(const std::string& host_folder) {
  maker_path_.clear();
  if (host_folder.empty() || host_folder.find('\\') != std::string::npos ||
      host_folder.find('\0') != std::string::npos || Cp1252ToUtf8(Utf8ToCp1252(host_folder)) != host_folder)
    return false;
  const std::string full = FullPath(AbsoluteGameForm(host_folder));
  if (full == "\\") return false;  // the whole file system is no folder of maps
  maker_path_ = full;
  return true;
}

std::string Files::RootOf(std::string_view path) const {
  const bool in_app = IsInside(path, app_path_);
  const bool in_maker = !maker_path_.empty() && IsInside(path, maker_path_);
  if (in_app && in_maker) return maker_path_.size() > app_path_.size() ? maker_path_ : app_path_;
  if (in_maker) return maker_path_;
  return in_app ? app_path_ : std::string();
}

bool Files::SetCurrentFolder(std::string_view path) {
  std::string full = FullPath(path);
  if (!FolderExists(full)) return false;
  current_ = std::move(full);
  return true;
}

std::string Files::FullPath(std::string_view path) const {
  std::vector<std::string_view> stack;
  if (path.empty() || !IsSeparator(path[0])) stack = SplitParts(current_);
  for (std::string_view part : SplitParts(path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    stack.push_back(part);
  }
  if (stack.empty()) return "\\";
  std::string out;
  for (std::string_view part : stack) {
    out += '\\';
    out += part;
  }
  return out;
}

bool Files::IsInside(std::string_view path, std::string_view folder) const {
  const std::string p = FullPath(path);
  const std::string f = FullPath(folder);
  if (f == "\\") return true;
  if (p.size() < f.size()) return false;
  if (!Cp1252EqualsIgnoreCase(std::string_view(p).substr(0, f.size()), f)) return false;
  return p.size() == f.size() || p[f.size()] == '\\';
}

std::string Files::HostPath(std::string_view path) const {
  const std::string full = FullPath(path);
  const std::vector<std::string_view> parts = SplitParts(full);
  // Nearly every path the game asks for names something that exists and is
  // written as it is on disk: one look settles it. Every folder on the way
  // then exists as written too, which is what the walk below would find.
  std::string host;
  for (std::string_view part : parts) {
    host += '/';
    host += Cp1252ToUtf8(part);
  }
  if (host.empty()) return "/";
  if (LexistsHost(host)) return host;

  host.clear();
  bool matching = true;
  for (std::string_view part : parts) {
    const std::string written = host + "/" + Cp1252ToUtf8(part);
    if (matching && !LexistsHost(written)) {
      const std::string found = FindIgnoringCase(host, part);
      if (!found.empty()) {
        host += "/" + found;
        continue;
      }
      matching = false;  // the rest cannot exist either: keep it as written
    }
    host = written;
  }
  return host.empty() ? "/" : host;
}

bool Files::FileExists(std::string_view path) const {
  struct stat st;
  return StatHost(HostPath(path), st) && S_ISREG(st.st_mode);
}

bool Files::FolderExists(std::string_view path) const {
  struct stat st;
  return StatHost(HostPath(path), st) && S_ISDIR(st.st_mode);
}

int64_t Files::FileSize(std::string_view path) const {
  struct stat st;
  if (!StatHost(HostPath(path), st) || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

FileStamp Files::Stamp(std::string_view path) const {
  struct stat st;
  if (!StatHost(HostPath(path), st) || !S_ISREG(st.st_mode)) return FileStamp{};
  return FileStamp{static_cast<int64_t>(st.st_size),
                   static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool Files::ReadAll(std::string_view path, std::string& out, std::string* error, int64_t max_bytes) const {
  const std::string full = FullPath(path);
  const std::string host = HostPath(full);
  const std::string what = "cannot read " + host + ": ";
  if (host.find('\0') != std::string::npos) return Fail(error, what + "the name is not valid");
  // Non-blocking, so that a pipe's name cannot hang the game; it is refused below.
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail(error, what + ErrnoText(errno));
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return Fail(error, what + ErrnoText(err));
  }
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    return Fail(error, what + "it is a folder");
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(error, what + "it is not a regular file");
  }
  if (st.st_size > max_bytes) {
    close(fd);
    return Fail(error, what + "it is larger than " + std::to_string(max_bytes) + " bytes");
  }
  // The bytes go into out's own buffer: a caller reading file after file
  // into one string (the sheets) reuses its memory instead of asking for
  // more each time. On a failure out is left empty.
  std::string data;
  data.swap(out);
  data.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (true) {
    if (done == data.size()) {
      // The file may have grown since fstat: read on, within the limit.
      if (static_cast<int64_t>(data.size()) >= max_bytes) {
        char probe;
        ssize_t n;
        do n = read(fd, &probe, 1); while (n < 0 && errno == EINTR);
        if (n > 0) {
          close(fd);
          return Fail(error, what + "it is larger than " + std::to_string(max_bytes) + " bytes");
        }
        break;
      }
      data.resize(std::min<size_t>(data.size() + 65536, static_cast<size_t>(max_bytes)));
    }
    const ssize_t n = read(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      close(fd);
      return Fail(error, what + ErrnoText(err));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  data.resize(done);
  out.swap(data);
  return true;
}

bool Files::WriteAll(std::string_view path, std::string_view data, std::string* error) {
  const std::string full = FullPath(path);
  const std::string what = "Cannot write " + full + ": ";
  if (full == "\\") return Fail(error, what + "it is a folder");
  std::string host = HostPath(full);
  if (host.find('\0') != std::string::npos) return Fail(error, what + "the name is not valid");
  // A symbolic link stays a link: the file it points to is replaced, with the
  // temporary file beside that file.
  if (!FollowLinks(host)) return Fail(error, what + "too many symbolic links");

  struct stat st;
  const bool exists = stat(host.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return Fail(error, what + "it is a folder");
  if (exists && !S_ISREG(st.st_mode)) return Fail(error, what + "it is not a regular file");
  if (exists && !(st.st_mode & S_IWUSR)) return Fail(error, what + "the file is read-only");

  const size_t slash = host.rfind('/');
  const std::string dir = slash == 0 ? "/" : host.substr(0, slash);
  // The temporary file sits beside the target (a rename never crosses file
  // systems), hidden, and short enough for any name limit.
  const std::string base = host.substr(slash + 1, 180);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + (dir == "/" ? "" : "/") + "." + base + ".tmp" + std::to_string(getpid()) + "-" +
           std::to_string(temp_counter.fetch_add(1));
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Fail(error, what + ErrnoText(errno));
  }
  if (fd < 0) return Fail(error, what + "no temporary file name is free");

  auto abandon = [&](int err) {
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    return Fail(error, what + ErrnoText(err));
  };
  if (exists) fchmod(fd, st.st_mode & 07777);  // keep the old file's permissions
  if (!WriteFully(fd, data)) return abandon(errno);
  if (fsync(fd) != 0) return abandon(errno);
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return abandon(errno);
  if (rename(temp.c_str(), host.c_str()) != 0) return abandon(errno);

  // Make the rename itself durable. The new content is in place by now
  // whatever this returns, so a failure here is not reported.
  const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

bool Files::CanWriteIn(std::string_view folder) const {
  const std::string host = HostPath(folder);
  struct stat st;
  return StatHost(host, st) && S_ISDIR(st.st_mode) && access(host.c_str(), W_OK | X_OK) == 0;
}

bool Files::MakeFolders(std::string_view folder, std::string* error) {
  const std::string host = HostPath(folder);
  if (host.find('\0') != std::string::npos) return Fail(error, "the folder name is not valid");
  return MakeHostFolders(host, error);
}

bool Files::CreateEmpty(std::string_view path) {
  const std::string host = HostPath(path);
  if (host.find('\0') != std::string::npos) return false;
  struct stat st;
  if (stat(host.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return close(fd) == 0;
}

bool Files::ClearAttributes(std::string_view path) {
  const std::string host = HostPath(path);
  struct stat st;
  if (!StatHost(host, st) || !S_ISREG(st.st_mode)) return false;
  if (st.st_mode & S_IWUSR) return true;
  return chmod(host.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

namespace {

// Game names of the entries of a host folder that pass keep(st).
template <typename Keep>
std::vector<std::string> ListHost(const std::string& host_dir, Keep keep) {
  std::vector<std::string> names;
  if (host_dir.find('\0') != std::string::npos) return names;
  DIR* d = opendir(host_dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == ".." || !Representable(entry)) continue;
    struct stat st;
    const std::string child = host_dir + (host_dir == "/" ? "" : "/") + entry;
    if (stat(child.c_str(), &st) != 0 || !keep(st)) continue;
    names.push_back(Utf8ToCp1252(entry));
  }
  closedir(d);
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace

std::vector<std::string> Files::ListFolders(std::string_view path) const {
  const std::string full = FullPath(path);
  std::vector<std::string> out =
      ListHost(HostPath(full), [](const struct stat& st) { return S_ISDIR(st.st_mode); });
  const std::string prefix = full == "\\" ? full : full + "\\";
  for (std::string& name : out) name = prefix + name;
  return out;
}

std::vector<std::string> Files::ListFiles(std::string_view path, std::string_view pattern) const {
  std::vector<std::string> out =
      ListHost(HostPath(path), [](const struct stat& st) { return S_ISREG(st.st_mode); });
  std::erase_if(out, [&](const std::string& name) { return !WildcardMatch(pattern, name); });
  return out;
}

std::vector<std::string> Files::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ExecutableFolder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
  const std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {

bool HoldsContent(const std::string& folder) {
  struct stat st;
  return !folder.empty() && StatHost(folder + "/default", st) && S_ISDIR(st.st_mode);
}

}  // namespace

std::string FindGameFolder(const std::string& exe_folder, const std::string& from_exe,
                           const std::string& data_dir) {
  if (HoldsContent(exe_folder)) return exe_folder;
  if (!from_exe.empty()) {
    std::string installed = (std::filesystem::path(exe_folder) / from_exe).lexically_normal().string();
    if (installed.size() > 1 && installed.back() == '/') installed.pop_back();
    if (HoldsContent(installed)) return installed;
  }
  if (HoldsContent(data_dir)) return data_dir;
  return exe_folder;
}

std::string DefaultGameFolder() {
  return FindGameFolder(ExecutableFolder(), QVK_DATA_FROM_EXE, QVK_DATA_DIR);
}

}  // namespace platform
