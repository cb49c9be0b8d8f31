/*
 * Creates per-test scratch folders with mkdtemp and removes them with std::filesystem, reads and
 * writes whole files under them, and runs a callback in a forked child. When the child starts as
 * root, it first gives the folder to an unprivileged user and switches to that user, so file
 * permissions apply to the callback.
 */
#include "support/temp_dir.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
  // mkdtemp replaces the six trailing X characters in place, so the template has to be a writable
  // buffer; data() on a non-const string gives one.
  std::string templ = (std::filesystem::temp_directory_path() / "qvk-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failures instead of throwing, so a failed removal can never
  // throw from the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream f(std::filesystem::path(path_) / relative, std::ios::binary);
  std::stringstream ss;
  // A file that cannot be opened gives no characters here, so Read returns an empty string for it.
  ss << f.rdbuf();
  return ss.str();
}

int RunUnprivileged(const std::string& path, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  // The child leaves only through _exit, so it never runs the parent's atexit handlers or flushes
  // its copies of the stdio buffers.
  if (pid == 0) {
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      std::error_code ec;
      // Ownership changes first because the child can no longer chown once it has dropped root.
      // lchown changes a symlink itself and leaves its target alone.
      if (lchown(path.c_str(), kNobody, kNobody) != 0) _exit(250);
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
        if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) _exit(250);
      }
      // setgroups and setgid must come before setuid, because after setuid the process may no
      // longer change its groups. A failed directory walk also aborts the child.
      if (ec || setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(250);
    }
    _exit(body() & 0xff);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // 250 is the setup-failure code, so a body that returns 250 is reported as -1 too. A child
  // killed by a signal also gives -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 250) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testsupport
