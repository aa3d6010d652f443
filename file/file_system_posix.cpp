#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

#include "file_system.h"

namespace {

// Keeps errno through a step that only tidies up.
void CloseKeepingErrno(int fd) {
  const KeptErrno kept;
  close(fd);
}

bool WriteFully(int fd, std::string_view text) {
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

bool ReadFully(int fd, std::string& bytes) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

// Calls `step` until it answers true or its errno is not EINTR.
template <class Step>
bool Retried(Step step) {
  for (;;) {
    if (step()) return true;
    if (errno != EINTR) return false;
  }
}

class PosixFiles final : public FileSystem {
 public:
  int OpenToWrite(const char* path) override { return open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY); }

  int CreateNew(const char* path, bool for_copy) override {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, for_copy ? 0600 : 0666);
  }

  bool Describe(int fd, Facts& facts) override {
    struct stat info {};
    if (fstat(fd, &info) != 0) return false;
    facts.on_disk = S_ISREG(info.st_mode);
    facts.replaceable = facts.on_disk && info.st_nlink == 1 && info.st_uid == geteuid();
    return true;
  }

  bool ReadLink(const char* path, bool& is_link, std::string& target) override {
    struct stat info {};
    if (lstat(path, &info) != 0) return false;
    is_link = S_ISLNK(info.st_mode);
    if (!is_link) return true;
    std::string text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t got = readlink(path, text.data(), text.size());
    if (got < 0) return false;
    // A link that grew since lstat is read again by the caller's next hop.
    target.assign(text.data(), static_cast<std::size_t>(got));
    return true;
  }

  // Only read and search rights are needed: the folder's flags, not a trial.
  bool KeepsWhatIsMade(const char* folder, bool& keeps) override {
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
      const bool no_flags = errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
      CloseKeepingErrno(fd);
      keeps = false;
      return no_flags;
    }
    close(fd);
    keeps = (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
    return true;
  }

  // The group first: changing it may clear the set-id bits, which the mode
  // then puts back. libacl and libattr print nothing without a context.
  bool CopyAccess(int from, const char* from_path, int to, const char* to_path) override {
    struct stat was {};
    struct stat is {};
    if (fstat(from, &was) != 0 || fstat(to, &is) != 0) return false;
    if (is.st_gid != was.st_gid && fchown(to, static_cast<uid_t>(-1), was.st_gid) != 0) return false;
    return perm_copy_fd(from_path, from, to_path, to, nullptr) == 0 &&
           attr_copy_fd(from_path, from, to_path, to, nullptr, nullptr) == 0;
  }

  // Through a reading of its own, which must be the same file.
  bool ReadBack(const char* path, int fd, std::string& bytes) override {
    const int in = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in < 0) return false;
    struct stat written {};
    struct stat read {};
    bool ok = fstat(fd, &written) == 0 && fstat(in, &read) == 0;
    if (ok && (written.st_dev != read.st_dev || written.st_ino != read.st_ino)) {
      errno = EACCES;  // replaced meanwhile: not this file's bytes
      ok = false;
    }
    ok = ok && ReadFully(in, bytes);
    CloseKeepingErrno(in);
    return ok;
  }

  // Tries for a second; no lock where the file system keeps none. The lock
  // is the open file's (an OFD lock): reading the old bytes back through a
  // file of its own and closing that must not let it go, as it would a
  // process's lock; it still excludes a process's lock held elsewhere.
  bool Lock(int fd) override {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
      if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) return true;
      if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
      const timespec pause{0, 10'000'000};
      nanosleep(&pause, nullptr);
    }
    errno = EBUSY;
    return false;
  }

  bool WriteAll(int fd, std::string_view text, bool from_start) override {
    if (from_start && lseek(fd, 0, SEEK_SET) != 0) return false;
    return WriteFully(fd, text);
  }

  bool SetSize(int fd, std::uint64_t size) override {
    return Retried([&] { return ftruncate(fd, static_cast<off_t>(size)) == 0; });
  }

  // EINVAL: a device or a pipe, with nothing to synchronise.
  bool Sync(int fd) override { return fsync(fd) == 0 || errno == EINVAL; }

  bool Close(int fd) override { return close(fd) == 0; }

  bool Remove(const char* path) override { return unlink(path) == 0; }

  bool Rename(const char* from, const char* to) override { return rename(from, to) == 0; }

  bool SyncFolder(const char* folder) override {
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (fsync(fd) != 0 && errno != EINVAL) {
      CloseKeepingErrno(fd);
      return false;
    }
    return close(fd) == 0;
  }

  void HoldSignals() override {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  // A signal that came meanwhile acts now.
  void ReleaseSignals() override { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

  unsigned long ThisProcess() override { return static_cast<unsigned long>(getpid()); }

 private:
  sigset_t before_{};
};

}  // namespace

const char kFolderSeparators[] = "/";

FileSystem& SystemFiles() {
  static PosixFiles files;
  return files;
}
