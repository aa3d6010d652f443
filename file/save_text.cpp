#include "save_text.h"

#include <cerrno>
#include <string>
#include <utility>

#include "file_system.h"

namespace {

// Why a new file could not be made, or the rename was refused, where
// writing in place gets round it. Anything else (a full disk, an I/O
// error) is the save's failure.
bool RefusedFolder(int why) { return why == EACCES || why == EPERM || why == EROFS || why == ENAMETOOLONG; }
bool RefusedRename(int why) { return why == EXDEV || why == EBUSY || why == EPERM || why == EACCES; }

// Signals wait while a made file may have to be removed.
class HeldSignals {
 public:
  explicit HeldSignals(FileSystem& files) : files_(files) { files_.HoldSignals(); }
  ~HeldSignals() { Release(); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  void Release() {
    if (held_) files_.ReleaseSignals();
    held_ = false;
  }

 private:
  FileSystem& files_;
  bool held_ = true;
};

// The start of `path` up to its name, with the separator ("" for none).
std::string FolderPart(const std::string& path) {
  const std::size_t cut = path.find_last_of(kFolderSeparators);
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}
std::string FolderOf(const std::string& path) {
  const std::string folder = FolderPart(path);
  return folder.empty() ? std::string(".") : folder;
}

// The file `path` names at the end of its links, a link to a file still to
// be made included; false when a link cannot be read.
bool FinalPath(FileSystem& files, std::string path, std::string& final) {
  constexpr int kMostLinks = 40;  // as the system counts them
  for (int hop = 0; hop < kMostLinks; ++hop) {
    bool is_link = false;
    std::string target;
    if (!files.ReadLink(path.c_str(), is_link, target)) {
      if (errno != ENOENT) return false;
      is_link = false;
    }
    if (!is_link) {
      final = path;
      return true;
    }
    if (!target.starts_with('/')) target.insert(0, FolderPart(path));
    path = std::move(target);
  }
  errno = ELOOP;
  return false;
}

enum class Outcome { kDone, kFailed, kInPlace };

class Saving {
 public:
  Saving(FileSystem& files, std::string_view text, int& error) : files_(files), text_(text), error_(error) {}
  bool Run(const char* path);

 private:
  Outcome Replace(const std::string& final, int& old);
  int CreateBeside(const std::string& folder, bool for_copy, std::string& made);
  bool InPlace(int fd, const std::string& target, bool made, bool on_disk);
  bool WriteInPlace(int fd, bool on_disk, bool made, const std::string& target);

  // Records errno as the save's failure.
  bool Failed() {
    error_ = errno;
    return false;
  }
  Outcome FailedOutcome() {
    Failed();
    return Outcome::kFailed;
  }
  void CloseQuietly(int fd) {
    const KeptErrno kept;
    files_.Close(fd);
  }
  void RemoveQuietly(const std::string& path) {
    const KeptErrno kept;
    files_.Remove(path.c_str());
  }
  // Ends an in-place save that failed: closed, and gone if it was made.
  bool Abandon(int fd, const std::string& target, bool made) {
    CloseQuietly(fd);
    if (made) RemoveQuietly(target);
    return false;
  }

  FileSystem& files_;
  std::string_view text_;
  int& error_;
};

bool Saving::Run(const char* path) {
  // Only a check, not emptied: is there a file, and may it be written?
  int fd = files_.OpenToWrite(path);
  if (fd < 0 && errno != ENOENT) return Failed();
  FileSystem::Facts facts;
  if (fd >= 0 && !files_.Describe(fd, facts)) {
    Failed();
    CloseQuietly(fd);
    return false;
  }
  if (fd >= 0 && !facts.replaceable) return InPlace(fd, path, false, facts.on_disk);
  std::string final;
  if (!FinalPath(files_, path, final)) {
    Failed();
    if (fd >= 0) CloseQuietly(fd);
    return false;
  }
  const bool existed = fd >= 0;
  const Outcome replaced = Replace(final, fd);
  if (replaced != Outcome::kInPlace) {
    if (fd >= 0) CloseQuietly(fd);
    return replaced == Outcome::kDone;
  }
  if (fd >= 0) return InPlace(fd, final, false, true);
  if (existed) {
    // Opened again, it may no longer be the same kind of file.
    fd = files_.OpenToWrite(final.c_str());
    if (fd < 0) return Failed();
    if (!files_.Describe(fd, facts)) {
      Failed();
      return Abandon(fd, final, false);
    }
    return InPlace(fd, final, false, facts.on_disk);
  }
  const HeldSignals held(files_);
  fd = files_.CreateNew(final.c_str(), false);
  return fd >= 0 ? InPlace(fd, final, true, true) : Failed();
}

// A new file with a short name of fixed length in `folder` (a path ending
// in its separator, or empty); -1 when none can be made.
int Saving::CreateBeside(const std::string& folder, bool for_copy, std::string& made) {
  static unsigned counter = 0;
  constexpr char kDigits[] = "0123456789abcdef";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned long long number =
        (static_cast<unsigned long long>(files_.ThisProcess()) << 16U) + (++counter & 0xFFFFU);
    std::string name = ".sk000000000000";
    for (std::size_t i = 0; i < 12; ++i) name[name.size() - 1 - i] = kDigits[(number >> (4 * i)) & 0xFU];
    made = folder + name;
    const int fd = files_.CreateNew(made.c_str(), for_copy);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes the text to a new file beside `final` and, complete on disk and
// with the access of `old` (the open file it replaces, -1 for none), puts it
// in `final`'s place. `old` is closed on the way (-1 then), before the
// rename, which it could stop.
Outcome Saving::Replace(const std::string& final, int& old) {
  const std::string start = FolderPart(final);
  if (start.size() == final.size()) return Outcome::kInPlace;  // no name to put one beside
  const std::string folder = FolderOf(final);
  bool keeps = false;
  if (!files_.KeepsWhatIsMade(folder.c_str(), keeps) || keeps) return Outcome::kInPlace;
  HeldSignals held(files_);
  std::string made;
  const int fd = CreateBeside(start, old >= 0, made);
  if (fd < 0) return RefusedFolder(errno) ? Outcome::kInPlace : FailedOutcome();
  if (old >= 0 && !files_.CopyAccess(old, final.c_str(), fd, made.c_str())) {
    CloseQuietly(fd);
    RemoveQuietly(made);
    return Outcome::kInPlace;
  }
  if (!files_.WriteAll(fd, text_, false) || !files_.Sync(fd)) {
    Failed();
    CloseQuietly(fd);
    RemoveQuietly(made);
    return Outcome::kFailed;
  }
  if (!files_.Close(fd)) {
    Failed();
    RemoveQuietly(made);
    return Outcome::kFailed;
  }
  if (old >= 0) CloseQuietly(old);
  old = -1;
  if (!files_.Rename(made.c_str(), final.c_str())) {
    const bool refused = RefusedRename(errno);
    if (!refused) Failed();
    RemoveQuietly(made);
    return refused ? Outcome::kInPlace : Outcome::kFailed;
  }
  held.Release();
  // The rename is on disk only with its folder.
  return files_.SyncFolder(folder.c_str()) ? Outcome::kDone : FailedOutcome();
}

// Writes over what `fd` holds under a lock and closes it; a file it `made`
// is removed when that fails, and the old bytes are put back.
bool Saving::InPlace(int fd, const std::string& target, bool made, bool on_disk) {
  if (on_disk && !files_.Lock(fd)) {
    Failed();
    return Abandon(fd, target, made);
  }
  return WriteInPlace(fd, on_disk, made, target);
}

bool Saving::WriteInPlace(int fd, bool on_disk, bool made, const std::string& target) {
  std::string old;
  bool restorable = false;
  if (on_disk && !made) {
    restorable = files_.ReadBack(target.c_str(), fd, old);
    // A file that may be written but not read cannot be put back.
    if (!restorable && errno != EACCES) {
      Failed();
      return Abandon(fd, target, made);
    }
  }
  // Written before it is cut, so that a refused write changes nothing.
  if (!files_.WriteAll(fd, text_, false) || (on_disk && !files_.SetSize(fd, text_.size())) || !files_.Sync(fd)) {
    Failed();
    if (restorable) {
      const KeptErrno kept;
      if (files_.WriteAll(fd, old, true)) files_.SetSize(fd, old.size());
    }
    return Abandon(fd, target, made);
  }
  if (!files_.Close(fd)) {
    Failed();
    if (made) RemoveQuietly(target);
    return false;
  }
  return !made || files_.SyncFolder(FolderOf(target).c_str()) || Failed();
}

}  // namespace

bool SaveFileText(FileSystem& files, const char* path, std::string_view text, int& error) {
  Saving saving(files, text, error);
  return saving.Run(path);
}

bool SaveFileText(const char* path, std::string_view text, int& error) {
  return SaveFileText(SystemFiles(), path, text, error);
}
