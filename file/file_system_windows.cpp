#include <windows.h>
// The C runtime's file numbers, after <windows.h>.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "file_system.h"

namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }
bool OnDisk(int fd) { return GetFileType(HandleOf(fd)) == FILE_TYPE_DISK; }

}  // namespace

int OpenForWriting(const char* path, bool create) {
  // A read-only file does not open.
  return _open(path, _O_WRONLY | _O_BINARY | (create ? _O_CREAT : 0), _S_IREAD | _S_IWRITE);
}

int CreateNewFile(const char* path) {
  // Shared with nobody while it is being written.
  const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD why = GetLastError();
    errno = why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    DeleteFileA(path);
  }
  return fd;
}

// A plain file on disk with one name. Owners and access lists are not
// compared: the new file gets the folder's inherited access, as any file
// made there does. A link (a reparse point), a device and a file with any
// attribute beyond "archive" (hidden, system, compressed, ...) are written
// in place, keeping all that they are.
bool MayReplace(const char* path, int fd) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & ~DWORD{FILE_ATTRIBUTE_ARCHIVE}) != 0) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return OnDisk(fd) && GetFileInformationByHandle(HandleOf(fd), &info) && info.nNumberOfLinks == 1;
}

// Links are written in place (see MayReplace), so a path is its own end.
bool FinalPath(const char* path, std::string& final) {
  final = path;
  return true;
}

const char kFolderSeparators[] = "/\\:";

unsigned long ThisProcess() { return GetCurrentProcessId(); }

// A file replaced has no attributes but "archive", which the new one gets
// when it is written.
bool TakeAccessOf(int /*fd*/, int /*old*/) { return true; }

bool EmptyFile(int fd) { return !OnDisk(fd) || _chsize(fd, 0) == 0; }

bool WriteAllOf(int fd, std::string_view text) {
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

bool SyncToDisk(int fd) { return _commit(fd) == 0; }

bool CloseFile(int fd) { return _close(fd) == 0; }

void RemoveFile(const char* path) { DeleteFileA(path); }

// The C runtime's rename refuses an existing target.
bool MoveOver(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
