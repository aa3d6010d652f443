#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

// The operating system's part of saving a file, handed to the saving flow
// (save_text.h) so that tests can make any step fail. Files are C runtime
// file numbers; a step that fails answers -1 or false and leaves its reason
// in errno. SystemFiles() is the real one, from file_system_posix.cpp or
// file_system_windows.cpp.
class FileSystem {
 public:
  // What the saving flow needs to know of an open file.
  struct Facts {
    bool on_disk = false;      // a plain file (not a device, a pipe, a folder)
    bool replaceable = false;  // one that a new file may replace unnoticed
  };

  virtual ~FileSystem() = default;

  // Opens an existing `path` for writing without emptying it (ENOENT: none).
  virtual int OpenToWrite(const char* path) = 0;
  // Makes the file `path` only where nothing has that name, so a link planted
  // there is never followed; `for_copy`: readable by its owner only, until
  // it takes another file's access.
  virtual int CreateNew(const char* path, bool for_copy) = 0;
  virtual bool Describe(int fd, Facts& facts) = 0;
  // Whether `path` itself is a link, and then where it leads (its text).
  // ENOENT: nothing has that name.
  virtual bool ReadLink(const char* path, bool& is_link, std::string& target) = 0;
  // Whether a file made in `folder` could not be removed again (append-only).
  virtual bool KeepsWhatIsMade(const char* folder, bool& keeps) = 0;
  // Gives the new file `to` (named `to_path`) the group, access list, mode
  // and extended attributes of `from` (named `from_path`).
  virtual bool CopyAccess(int from, const char* from_path, int to, const char* to_path) = 0;
  // The bytes of the plain file `fd` named `path`, so that they can be put
  // back; false when they cannot be read (a file open for writing only).
  virtual bool ReadBack(const char* path, int fd, std::string& bytes) = 0;
  // Locks the file for writing, waiting a short bounded time (EBUSY: another
  // holds it); true without a lock where the file takes none.
  virtual bool Lock(int fd) = 0;
  // Writes all of `text` at the start of the file, or where it stands.
  virtual bool WriteAll(int fd, std::string_view text, bool from_start) = 0;
  virtual bool SetSize(int fd, std::uint64_t size) = 0;
  // Waits until what was written is on the disk itself.
  virtual bool Sync(int fd) = 0;
  virtual bool Close(int fd) = 0;
  virtual bool Remove(const char* path) = 0;
  // Puts the file `from` in the place of `to` in one step, replacing it.
  virtual bool Rename(const char* from, const char* to) = 0;
  // Waits until the names in `folder` are on the disk itself.
  virtual bool SyncFolder(const char* folder) = 0;
  // While a made file may still have to be removed, the end of the process
  // by a signal waits, so that it is never left behind.
  virtual void HoldSignals() = 0;
  virtual void ReleaseSignals() = 0;
  // A number of this process, for names of new files.
  virtual unsigned long ThisProcess() = 0;
};

// What separates folders in a path.
extern const char kFolderSeparators[];

FileSystem& SystemFiles();

// Clean-up after a failure keeps the failure's errno.
class KeptErrno {
 public:
  KeptErrno() : saved_(errno) {}
  ~KeptErrno() { errno = saved_; }
  KeptErrno(const KeptErrno&) = delete;
  KeptErrno& operator=(const KeptErrno&) = delete;

 private:
  int saved_;
};
