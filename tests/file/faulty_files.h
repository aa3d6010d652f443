#pragma once

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "file_system.h"

// The system's files, but step N of a save fails with error E, as the
// system would answer: nothing done (a close still closes). Counts the
// steps, and tells which were made to fail.
class FaultyFiles final : public FileSystem {
 public:
  struct Fault {
    int step;  // from 1
    int error;
    int signal = 0;  // instead: this signal arrives, and the step goes on
  };
  explicit FaultyFiles(std::vector<Fault> faults = {}) : faults_(std::move(faults)) {}
  // Called before each step, with its name, to look at the files meanwhile.
  std::function<void(const char* step)> before_step;

  int Steps() const { return steps_; }
  // Whether a failure hit a removal, or reading or putting back old bytes,
  // which then could not be done.
  bool FaultedCleanUp() const { return faulted_cleanup_; }
  std::string Faulted() const { return faulted_; }

  int OpenToWrite(const char* path) override { return Fails("open") ? -1 : real_.OpenToWrite(path); }
  int CreateNew(const char* path, bool for_copy) override {
    return Fails("create") ? -1 : real_.CreateNew(path, for_copy);
  }
  bool Describe(int fd, Facts& facts) override { return !Fails("describe") && real_.Describe(fd, facts); }
  bool ReadLink(const char* path, bool& is_link, std::string& target) override {
    return !Fails("read-link") && real_.ReadLink(path, is_link, target);
  }
  bool KeepsWhatIsMade(const char* folder, bool& keeps) override {
    return !Fails("folder-flags") && real_.KeepsWhatIsMade(folder, keeps);
  }
  bool CopyAccess(int from, const char* from_path, int to, const char* to_path) override {
    return !Fails("copy-access") && real_.CopyAccess(from, from_path, to, to_path);
  }
  // Old bytes that could not be read cannot be put back either.
  bool ReadBack(const char* path, int fd, std::string& bytes) override {
    restoring_ = restoring_ || IsNextFaulted();
    return !Fails("read-back") && real_.ReadBack(path, fd, bytes);
  }
  bool Lock(int fd) override { return !Fails("lock") && real_.Lock(fd); }
  bool WriteAll(int fd, std::string_view text, bool from_start) override {
    restoring_ = restoring_ || from_start;
    return !Fails(from_start ? "rewrite" : "write") && real_.WriteAll(fd, text, from_start);
  }
  bool SetSize(int fd, std::uint64_t size) override { return !Fails("set-size") && real_.SetSize(fd, size); }
  bool Sync(int fd) override { return !Fails("sync") && real_.Sync(fd); }
  bool Close(int fd) override {
    const bool failed = Fails("close");
    return real_.Close(fd) && !failed;
  }
  bool Remove(const char* path) override {
    faulted_cleanup_ = faulted_cleanup_ || IsNextFaulted();
    return !Fails("remove") && real_.Remove(path);
  }
  bool Rename(const char* from, const char* to) override { return !Fails("rename") && real_.Rename(from, to); }
  bool SyncFolder(const char* folder) override { return !Fails("sync-folder") && real_.SyncFolder(folder); }
  void HoldSignals() override { real_.HoldSignals(); }
  void ReleaseSignals() override { real_.ReleaseSignals(); }
  unsigned long ThisProcess() override { return real_.ThisProcess(); }

 private:
  bool IsNextFaulted() const {
    for (const Fault& fault : faults_) {
      if (fault.step == steps_ + 1) return true;
    }
    return false;
  }
  bool Fails(const char* step) {
    if (before_step) before_step(step);
    if (restoring_ && IsNextFaulted()) faulted_cleanup_ = true;
    ++steps_;
    for (const Fault& fault : faults_) {
      if (fault.step != steps_) continue;
      if (fault.signal != 0) {
        std::raise(fault.signal);
        continue;
      }
      faulted_ += std::string(faulted_.empty() ? "" : ", ") + step;
      errno = fault.error;
      return true;
    }
    return false;
  }

  FileSystem& real_ = SystemFiles();
  std::vector<Fault> faults_;
  int steps_ = 0;
  bool restoring_ = false;
  bool faulted_cleanup_ = false;
  std::string faulted_;
};
