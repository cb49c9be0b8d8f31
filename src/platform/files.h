#pragma once
// The one file interface of the game. The game names files the way its maps
// and configuration store them: 8-bit (Windows-1252) text with backslashes.
// A name beginning with a backslash is a full path ("\home\me\qvk\default\x.bmp");
// any other name is relative to the current folder, which this layer keeps
// (the process's working directory is never changed). A name that does not
// exist exactly as written is looked up ignoring case, one component at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a file was when it was looked at: its size and when it was last
// written. Two equal stamps of one path mean the file has not been
// replaced or written in between; a size of -1 means there was no file.
struct FileStamp {
  int64_t size = -1;
  int64_t written_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

class Files {
 public:
  // app_folder_host: the application folder as a host path (absolute, UTF-8).
  explicit Files(const std::string& app_folder_host);

  // The application folder in the game's form, without a trailing backslash.
  const std::string& AppPath() const { return app_path_; }

  // The player's own folder of maps, the second root beside the application
  // folder (outside it, and maybe not made yet), in the game's form; "" when
  // the run has none. Set from a host path; false (and none) for a path
  // that a game path cannot name (not Windows-1252, or holding a backslash).
  bool SetMakerFolder(const std::string& host_folder);
  const std::string& MakerPath() const { return maker_path_; }
  // The root a path (made full) lies in: the maker's folder or the
  // application folder, the inner one when one holds the other; "" when it
  // lies in neither.
  std::string RootOf(std::string_view path) const;

  // Makes a folder current. Returns false (and changes nothing) when it is
  // not an existing folder.
  bool SetCurrentFolder(std::string_view path);
  const std::string& CurrentFolder() const { return current_; }

  // The full game path of a name: made absolute from the current folder, with
  // "." and ".." resolved and repeated separators collapsed. Never climbs above
  // the root.
  std::string FullPath(std::string_view path) const;
  // True when path (made full) is folder itself or lies inside it.
  bool IsInside(std::string_view path, std::string_view folder) const;
  // The host path a game path resolves to (case-insensitive match where the
  // exact name does not exist). For a name that does not exist, the existing
  // leading folders are matched and the rest is kept as written.
  std::string HostPath(std::string_view path) const;

  bool FileExists(std::string_view path) const;
  bool FolderExists(std::string_view path) const;
  // Size in bytes, or -1 when the file does not exist.
  int64_t FileSize(std::string_view path) const;
  FileStamp Stamp(std::string_view path) const;

  // Reads a whole file as bytes (every byte one 8-bit character). Fails for a
  // missing file, a folder, or a file larger than max_bytes. The bytes go
  // into out's own buffer when it is large enough; after a failure out holds
  // nothing of use.
  bool ReadAll(std::string_view path, std::string& out, std::string* error = nullptr,
               int64_t max_bytes = 64 << 20) const;
  // Replaces a file's content without ever destroying the previous content on
  // failure: the bytes go to a temporary file in the same folder, are flushed
  // to disk, and the temporary file is renamed over the target.
  bool WriteAll(std::string_view path, std::string_view data, std::string* error = nullptr);
  // True when the folder exists and the process may create files in it.
  bool CanWriteIn(std::string_view folder) const;
  // Creates a folder and the missing folders above it. True when it exists
  // as a folder afterwards.
  bool MakeFolders(std::string_view folder, std::string* error = nullptr);
  // Creates an empty file when none exists.
  bool CreateEmpty(std::string_view path);
  // Makes the file writable by its owner (the read-only attribute of the
  // stored maps' home systems).
  bool ClearAttributes(std::string_view path);

  // Full game paths of the subfolders of a folder, sorted ignoring case.
  std::vector<std::string> ListFolders(std::string_view path) const;
  // Names (without folder) of the files of a folder matching a wildcard such
  // as "*.qgm", ignoring case, sorted ignoring case.
  std::vector<std::string> ListFiles(std::string_view path, std::string_view pattern) const;

  // Splits text into lines the way a text reader does: at CR LF, LF or CR.
  static std::vector<std::string> SplitLines(std::string_view text);

 private:
  std::string app_path_;
  std::string maker_path_;
  std::string current_;
};

// The folder of the running executable (host path).
std::string ExecutableFolder();

// The game folder (host path) when none is given: the first of these that
// holds the content folder default/:
//   exe_folder            the executable's own folder (a build folder);
//   exe_folder/from_exe   the installed content found from the executable
//                         (/usr/games + ../share/games/qvk), wherever the
//                         installed tree was put;
//   data_dir              the folder the build was configured to install into.
// When none holds it, exe_folder, where start-up names what it cannot read.
std::string FindGameFolder(const std::string& exe_folder, const std::string& from_exe,
                           const std::string& data_dir);
// FindGameFolder for the running executable and the layout it was built for.
std::string DefaultGameFolder();

}  // namespace platform
