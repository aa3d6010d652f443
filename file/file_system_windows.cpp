#include <windows.h>
// The C runtime's file numbers, after <windows.h>.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "file_system.h"

namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }
bool OnDisk(int fd) { return GetFileType(HandleOf(fd)) == FILE_TYPE_DISK; }

// The errno the saving flow reads for the last Windows error.
bool Failed() {
  switch (GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED: errno = EACCES; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: errno = EBUSY; break;
    case ERROR_NOT_SAME_DEVICE: errno = EXDEV; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_WRITE_PROTECT: errno = EROFS; break;
    case ERROR_FILENAME_EXCED_RANGE: errno = ENAMETOOLONG; break;
    default: errno = EIO; break;
  }
  return false;
}

// The access-list calls are advapi32.dll's, loaded on the first
// replacement: the program starts with no more than every window needs.
template <class Function>
Function FromAdvapi(const char* name) {
  static const HMODULE library = LoadLibraryA("advapi32.dll");
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
using GetSecurityOfFile = BOOL(WINAPI*)(LPCSTR, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR, DWORD, LPDWORD);
using SetSecurityOfHandle = BOOL(WINAPI*)(HANDLE, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR);

// Attributes a replacement can be given again; a file with any other
// (read-only, system, compressed, encrypted, sparse, a link) is written in
// place, keeping all that it is.
constexpr DWORD kReplaceableAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_NORMAL;

class WindowsFiles final : public FileSystem {
 public:
  // A read-only file does not open.
  int OpenToWrite(const char* path) override { return _open(path, _O_WRONLY | _O_BINARY); }

  // Shared with nobody while it is being written; open to take an access list.
  int CreateNew(const char* path, bool /*for_copy*/) override {
    const HANDLE file =
        CreateFileA(path, GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      Failed();
      return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(file);
      DeleteFileA(path);
    }
    return fd;
  }

  bool Describe(int fd, Facts& facts) override {
    facts = Facts{};
    if (!OnDisk(fd)) return true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(HandleOf(fd), &info)) return Failed();
    facts.on_disk = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    facts.replaceable =
        facts.on_disk && info.nNumberOfLinks == 1 && (info.dwFileAttributes & ~kReplaceableAttributes) == 0;
    return true;
  }

  // Links are reparse points, written in place (see Describe).
  bool ReadLink(const char* /*path*/, bool& is_link, std::string& /*target*/) override {
    is_link = false;
    return true;
  }

  bool KeepsWhatIsMade(const char* /*folder*/, bool& keeps) override {
    keeps = false;
    return true;
  }

  // The access list and the attributes and creation time; owners need
  // rights a user lacks, and a new file is the saving user's anyway.
  bool CopyAccess(int from, const char* from_path, int to, const char* /*to_path*/) override {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(HandleOf(from), &info)) return Failed();
    static const auto get_security = FromAdvapi<GetSecurityOfFile>("GetFileSecurityA");
    static const auto set_security = FromAdvapi<SetSecurityOfHandle>("SetKernelObjectSecurity");
    if (get_security == nullptr || set_security == nullptr) {
      errno = ENOSYS;
      return false;
    }
    DWORD size = 0;
    get_security(from_path, DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<unsigned char> security(size == 0 ? 1 : size);
    if (!get_security(from_path, DACL_SECURITY_INFORMATION, security.data(), size, &size) ||
        !set_security(HandleOf(to), DACL_SECURITY_INFORMATION, security.data())) {
      return Failed();
    }
    FILE_BASIC_INFO basic{};
    basic.CreationTime.LowPart = info.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(info.ftCreationTime.dwHighDateTime);
    basic.FileAttributes = info.dwFileAttributes;
    return SetFileInformationByHandle(HandleOf(to), FileBasicInfo, &basic, sizeof basic) != 0 || Failed();
  }

  // Through a reading of its own, which must be the same file.
  bool ReadBack(const char* path, int fd, std::string& bytes) override {
    const int in = _open(path, _O_RDONLY | _O_BINARY);
    if (in < 0) return false;
    BY_HANDLE_FILE_INFORMATION written{};
    BY_HANDLE_FILE_INFORMATION read{};
    bool ok = GetFileInformationByHandle(HandleOf(fd), &written) && GetFileInformationByHandle(HandleOf(in), &read);
    if (!ok) Failed();
    if (ok && (written.nFileIndexLow != read.nFileIndexLow || written.nFileIndexHigh != read.nFileIndexHigh)) {
      errno = EACCES;  // replaced meanwhile: not this file's bytes
      ok = false;
    }
    char buffer[4096];
    int got = 0;
    while (ok && (got = _read(in, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    ok = ok && got == 0;
    const KeptErrno kept;
    _close(in);
    return ok;
  }

  // Tries for a second. The byte locked lies far past any end, so saves
  // exclude each other (and a program holding the whole file stops them)
  // while readers, and the reading back of the old bytes, go on.
  bool Lock(int fd) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      OVERLAPPED past_end{};
      past_end.Offset = MAXDWORD - 1;
      past_end.OffsetHigh = 0x7FFFFFFF;
      if (LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &past_end)) {
        return true;
      }
      if (GetLastError() != ERROR_LOCK_VIOLATION) return Failed();
      Sleep(10);
    }
    errno = EBUSY;
    return false;
  }

  bool WriteAll(int fd, std::string_view text, bool from_start) override {
    if (from_start && _lseeki64(fd, 0, SEEK_SET) != 0) return false;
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

  bool SetSize(int fd, std::uint64_t size) override {
    const errno_t why = _chsize_s(fd, static_cast<long long>(size));
    if (why != 0) errno = why;
    return why == 0;
  }

  bool Sync(int fd) override { return !OnDisk(fd) || _commit(fd) == 0; }

  bool Close(int fd) override { return _close(fd) == 0; }

  bool Remove(const char* path) override { return DeleteFileA(path) != 0 || Failed(); }

  // As durable as the new file: the C runtime's rename refuses an existing
  // target, and ReplaceFileA does not promise to write through.
  bool Rename(const char* from, const char* to) override {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 || Failed();
  }

  // Written through by the rename; a folder cannot be synced here.
  bool SyncFolder(const char* /*folder*/) override { return true; }

  // Console programs here end on Ctrl-C without signals to hold.
  void HoldSignals() override {}
  void ReleaseSignals() override {}

  unsigned long ThisProcess() override { return GetCurrentProcessId(); }
};

}  // namespace

const char kFolderSeparators[] = "/\\:";

FileSystem& SystemFiles() {
  static WindowsFiles files;
  return files;
}
