#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "file_system.h"

namespace {

enum class Replaced { kYes, kFailed, kNotPossible };

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Clean-up after a failure, keeping the failure's errno.
void CloseQuietly(int fd) {
  const int saved = errno;
  close(fd);
  errno = saved;
}
void RemoveQuietly(const std::string& path) {
  const int saved = errno;
  unlink(path.c_str());
  errno = saved;
}

// Writes over what `fd` holds, as opening with "wb" did: a regular file is
// emptied first, a device or a pipe just takes the bytes. Closes `fd`.
bool WriteInPlace(int fd, bool regular, std::string_view text, int& error) {
  if ((regular && ftruncate(fd, 0) != 0) || !WriteAll(fd, text)) {
    error = errno;
    CloseQuietly(fd);
    return false;
  }
  if (close(fd) != 0) {
    error = errno;
    return false;
  }
  return true;
}

// A file with one name that the saving user owns: replacing it changes
// nobody else's view of it.
bool Replaceable(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid();
}

// The file `path` names at the end of its links, where the new file must
// be made so that a link stays a link.
bool FinalPath(const char* path, std::string& final) {
  struct stat info {};
  if (lstat(path, &info) != 0) return false;
  if (!S_ISLNK(info.st_mode)) {
    final = path;
    return true;
  }
  char* resolved = realpath(path, nullptr);
  if (resolved == nullptr) return false;
  final = resolved;
  std::free(resolved);
  return true;
}

// A new file ".NAME.PID-N" beside `target`, made only where no file of that
// name exists, so a link planted there is never followed. -1 when none can
// be made.
int CreateFileBeside(const std::string& target, std::string& made) {
  static unsigned counter = 0;
  const std::size_t slash = target.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  if (name == target.size()) return -1;  // no name to put one beside
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = target.substr(0, name) + '.' + target.substr(name) + '.' + std::to_string(getpid()) + '-' +
           std::to_string(++counter);
    const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The old file's group and permission bits for its replacement; the group
// first, since changing it may clear the set-id bits.
bool TakeAccessOf(int fd, const struct stat& old) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  if (info.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
  return fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes `text` to a new file beside `target`, complete on disk, and renames
// it over `target` (with `old`'s access when there is an old file).
Replaced ReplaceWithNewFile(const std::string& target, const struct stat* old, std::string_view text, int& error) {
  std::string made;
  const int fd = CreateFileBeside(target, made);
  if (fd < 0) return Replaced::kNotPossible;
  if (old != nullptr && !TakeAccessOf(fd, *old)) {
    close(fd);
    RemoveQuietly(made);
    return Replaced::kNotPossible;
  }
  // EINVAL: a file system that has nothing to synchronise.
  if (!WriteAll(fd, text) || (fsync(fd) != 0 && errno != EINVAL)) {
    error = errno;
    CloseQuietly(fd);
    RemoveQuietly(made);
    return Replaced::kFailed;
  }
  if (close(fd) != 0) {
    error = errno;
    RemoveQuietly(made);
    return Replaced::kFailed;
  }
  if (rename(made.c_str(), target.c_str()) != 0) {
    RemoveQuietly(made);
    return Replaced::kNotPossible;
  }
  return Replaced::kYes;
}

// A file that does not exist yet, made only if it still does not; removed
// again when the text cannot be written.
bool WriteNewFile(const char* path, std::string_view text, int& error) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = errno;
    return false;
  }
  if (WriteInPlace(fd, false, text, error)) return true;
  unlink(path);
  return false;
}

}  // namespace

bool SaveFileText(const char* path, std::string_view text, int& error) {
  // Not emptied: only a check that the file may be written.
  const int fd = open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) {
      error = errno;
      return false;
    }
    struct stat link {};
    if (lstat(path, &link) == 0) {
      // A link to nothing: the file it names is made, as opening with "wb"
      // makes it.
      const int made = open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
      if (made >= 0) return WriteInPlace(made, true, text, error);
      error = errno;
      return false;
    }
    switch (ReplaceWithNewFile(path, nullptr, text, error)) {
      case Replaced::kYes: return true;
      case Replaced::kFailed: return false;
      case Replaced::kNotPossible: break;
    }
    return WriteNewFile(path, text, error);
  }

  struct stat old {};
  if (fstat(fd, &old) != 0) {
    error = errno;
    CloseQuietly(fd);
    return false;
  }
  std::string final;
  if (Replaceable(old) && FinalPath(path, final)) {
    switch (ReplaceWithNewFile(final, &old, text, error)) {
      case Replaced::kYes: close(fd); return true;
      case Replaced::kFailed: CloseQuietly(fd); return false;
      case Replaced::kNotPossible: break;
    }
  }
  return WriteInPlace(fd, S_ISREG(old.st_mode), text, error);
}
