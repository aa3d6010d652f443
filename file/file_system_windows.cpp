#include <windows.h>
// The C runtime's file numbers and errno, after <windows.h>.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "file_system.h"

namespace {

enum class Replaced { kYes, kFailed, kNotPossible };

bool WriteAll(int fd, std::string_view text) {
  constexpr std::size_t kChunk = 1U << 30;
  while (!text.empty()) {
    const int written = _write(fd, text.data(), static_cast<unsigned>(text.size() < kChunk ? text.size() : kChunk));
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
  _close(fd);
  errno = saved;
}
void RemoveQuietly(const std::string& path) {
  const int saved = errno;
  DeleteFileA(path.c_str());
  errno = saved;
}

bool OnDisk(int fd) { return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_DISK; }

// Writes over what `fd` holds, as opening with "wb" did: a file on disk is
// emptied first, a device just takes the bytes. Closes `fd`.
bool WriteInPlace(int fd, std::string_view text, int& error) {
  if ((OnDisk(fd) && _chsize(fd, 0) != 0) || !WriteAll(fd, text)) {
    error = errno;
    CloseQuietly(fd);
    return false;
  }
  if (_close(fd) != 0) {
    error = errno;
    return false;
  }
  return true;
}

// A plain file on disk with one name. Windows keeps no owner that a save
// could change for others here, so any file the user may write counts; a
// link (a reparse point), a device and a file with attributes beyond
// "archive" (hidden, system, compressed, ...) are written in place, keeping
// all that they are.
bool Replaceable(const char* path, int fd) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & ~DWORD{FILE_ATTRIBUTE_ARCHIVE}) != 0) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return OnDisk(fd) && GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info) &&
         info.nNumberOfLinks == 1;
}

// A new file ".NAME.PID-N" beside `target`, made only where no file of that
// name exists. -1 when none can be made.
int CreateFileBeside(const std::string& target, std::string& made) {
  static unsigned counter = 0;
  const std::size_t cut = target.find_last_of("/\\:");
  const std::size_t name = cut == std::string::npos ? 0 : cut + 1;
  if (name == target.size()) return -1;  // no name to put one beside
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = target.substr(0, name) + '.' + target.substr(name) + '.' + std::to_string(GetCurrentProcessId()) + '-' +
           std::to_string(++counter);
    const HANDLE file =
        CreateFileA(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
      if (fd < 0) {
        CloseHandle(file);
        DeleteFileA(made.c_str());
      }
      return fd;
    }
    const DWORD why = GetLastError();
    if (why != ERROR_FILE_EXISTS && why != ERROR_ALREADY_EXISTS) return -1;
  }
  return -1;
}

// Writes `text` to a new file beside `target`, complete on disk, and moves
// it over `target`.
Replaced ReplaceWithNewFile(const std::string& target, std::string_view text, int& error) {
  std::string made;
  const int fd = CreateFileBeside(target, made);
  if (fd < 0) return Replaced::kNotPossible;
  if (!WriteAll(fd, text) || _commit(fd) != 0) {
    error = errno;
    CloseQuietly(fd);
    RemoveQuietly(made);
    return Replaced::kFailed;
  }
  if (_close(fd) != 0) {
    error = errno;
    RemoveQuietly(made);
    return Replaced::kFailed;
  }
  // The C runtime's rename refuses an existing target.
  if (!MoveFileExA(made.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    RemoveQuietly(made);
    return Replaced::kNotPossible;
  }
  return Replaced::kYes;
}

// A file that does not exist yet, made only if it still does not; removed
// again when the text cannot be written.
bool WriteNewFile(const char* path, std::string_view text, int& error) {
  const int fd = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    error = errno;
    return false;
  }
  if (WriteInPlace(fd, text, error)) return true;
  DeleteFileA(path);
  return false;
}

}  // namespace

bool SaveFileText(const char* path, std::string_view text, int& error) {
  // Not emptied: only a check that the file may be written (a read-only
  // file may not).
  const int fd = _open(path, _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    if (errno != ENOENT) {
      error = errno;
      return false;
    }
    switch (ReplaceWithNewFile(path, text, error)) {
      case Replaced::kYes: return true;
      case Replaced::kFailed: return false;
      case Replaced::kNotPossible: break;
    }
    return WriteNewFile(path, text, error);
  }
  if (!Replaceable(path, fd)) return WriteInPlace(fd, text, error);
  // The check's handle must go first: it would stop the move.
  _close(fd);
  switch (ReplaceWithNewFile(path, text, error)) {
    case Replaced::kYes: return true;
    case Replaced::kFailed: return false;
    case Replaced::kNotPossible: break;
  }
  const int again = _open(path, _O_WRONLY | _O_BINARY);
  if (again < 0) {
    error = errno;
    return false;
  }
  return WriteInPlace(again, text, error);
}
