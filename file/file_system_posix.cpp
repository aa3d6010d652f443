#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "file_system.h"

int OpenForWriting(const char* path, bool create) {
  return open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | (create ? O_CREAT : 0), 0666);
}

int CreateNewFile(const char* path) { return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666); }

bool MayReplace(const char* /*path*/, int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid();
}

bool FinalPath(const char* path, std::string& final) {
  struct stat info {};
  if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) {
    final = path;
    return true;
  }
  char* resolved = realpath(path, nullptr);
  if (resolved == nullptr) return false;
  final = resolved;
  std::free(resolved);
  return true;
}

const char kFolderSeparators[] = "/";

unsigned long ThisProcess() { return static_cast<unsigned long>(getpid()); }

// The group first: changing it may clear the set-id bits.
bool TakeAccessOf(int fd, int old) {
  struct stat was {};
  struct stat is {};
  if (fstat(old, &was) != 0 || fstat(fd, &is) != 0) return false;
  if (is.st_gid != was.st_gid && fchown(fd, static_cast<uid_t>(-1), was.st_gid) != 0) return false;
  return fchmod(fd, was.st_mode & 07777) == 0;
}

bool EmptyFile(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  return !S_ISREG(info.st_mode) || ftruncate(fd, 0) == 0;
}

bool WriteAllOf(int fd, std::string_view text) {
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

// EINVAL: a file system with nothing to synchronise.
bool SyncToDisk(int fd) { return fsync(fd) == 0 || errno == EINVAL; }

bool CloseFile(int fd) { return close(fd) == 0; }

void RemoveFile(const char* path) { unlink(path); }

bool MoveOver(const char* from, const char* to) { return std::rename(from, to) == 0; }
