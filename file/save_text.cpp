#include "save_text.h"

#include <cerrno>
#include <string>

#include "file_system.h"

namespace {

enum class Replaced { kYes, kFailed, kNotPossible };

// Clean-up after a failure, keeping the failure's errno.
void CloseQuietly(int fd) {
  const int saved = errno;
  CloseFile(fd);
  errno = saved;
}
void RemoveQuietly(const std::string& path) {
  const int saved = errno;
  RemoveFile(path.c_str());
  errno = saved;
}

// Writes over what `fd` holds, as opening with "wb" did, and closes it.
bool WriteInPlace(int fd, std::string_view text, int& error) {
  if (!EmptyFile(fd) || !WriteAllOf(fd, text)) {
    error = errno;
    CloseQuietly(fd);
    return false;
  }
  if (!CloseFile(fd)) {
    error = errno;
    return false;
  }
  return true;
}

// A new file ".NAME.PROCESS-N" beside `target`; -1 when none can be made.
int CreateFileBeside(const std::string& target, std::string& made) {
  static unsigned counter = 0;
  const std::size_t cut = target.find_last_of(kFolderSeparators);
  const std::size_t name = cut == std::string::npos ? 0 : cut + 1;
  if (name == target.size()) return -1;  // no name to put one beside
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = target.substr(0, name) + '.' + target.substr(name) + '.' + std::to_string(ThisProcess()) + '-' +
           std::to_string(++counter);
    const int fd = CreateNewFile(made.c_str());
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes `text` to a new file beside `target`, complete on disk, and puts
// it in `target`'s place with the access of `old`, the open file it
// replaces (-1 for none). `old` is closed on the way, before the move, which
// it could stop.
Replaced ReplaceWithNewFile(const std::string& target, int old, std::string_view text, int& error) {
  std::string made;
  const int fd = CreateFileBeside(target, made);
  const bool ready = fd >= 0 && (old < 0 || TakeAccessOf(fd, old));
  if (old >= 0) CloseQuietly(old);
  if (!ready) {
    if (fd >= 0) {
      CloseQuietly(fd);
      RemoveQuietly(made);
    }
    return Replaced::kNotPossible;
  }
  if (!WriteAllOf(fd, text) || !SyncToDisk(fd)) {
    error = errno;
    CloseQuietly(fd);
    RemoveQuietly(made);
    return Replaced::kFailed;
  }
  if (!CloseFile(fd)) {
    error = errno;
    RemoveQuietly(made);
    return Replaced::kFailed;
  }
  if (!MoveOver(made.c_str(), target.c_str())) {
    RemoveQuietly(made);
    return Replaced::kNotPossible;
  }
  return Replaced::kYes;
}

}  // namespace

bool SaveFileText(const char* path, std::string_view text, int& error) {
  // Only a check, not emptied: is there a file, and may it be written?
  int fd = OpenForWriting(path, false);
  if (fd < 0 && errno != ENOENT) {
    error = errno;
    return false;
  }
  std::string final;
  if ((fd < 0 || MayReplace(path, fd)) && FinalPath(path, final)) {
    switch (ReplaceWithNewFile(final, fd, text, error)) {
      case Replaced::kYes: return true;
      case Replaced::kFailed: return false;
      case Replaced::kNotPossible: fd = -1; break;  // closed
    }
  }
  // In place, as before: through the file already open (a pipe must not see
  // a second opening), or opened again, made if need be.
  if (fd < 0) fd = OpenForWriting(path, true);
  if (fd < 0) {
    error = errno;
    return false;
  }
  return WriteInPlace(fd, text, error);
}
