// Saving and reading where POSIX systems differ from Windows: links, owners,
// devices, pipes, file-size limits and users without root's rights.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "example_rocket.h"
#include "param_file.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr fs::perms kOpenToAll = fs::perms::all;
constexpr fs::perms kUsual = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;

// Runs `body` in a process of its own (for a size limit or another user)
// and answers its exit code.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The errno of a failed save of the example rocket, 0 when it worked.
int SaveError(const std::string& path) {
  int error = 0;
  return WriteParamFile(path.c_str(), ExampleRocket(), &error) ? 0 : error;
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path << ": " << std::strerror(errno);
  return info;
}

class PosixParamFile : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    fs::permissions(dir_, kUsual);  // whatever the umask, others may look in
  }
  static bool IsRoot() { return geteuid() == 0; }
};

// The limit stops the write after 40 of its 75 bytes: the old file must
// still be whole, and neither a half-written file nor a temporary one may
// be left.
TEST_F(PosixParamFile, AWriteThatFailsPartWayLeavesTheOldFileOrNone) {
  const std::string path = Path("rocket.cpf");
  for (const bool existed : {true, false}) {
    if (existed) Put(path, "9 8 7 6 5 4 3 2 1");
    const int error = InChild([&] {
      const rlimit limit{40, 40};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 255;
      std::signal(SIGXFSZ, SIG_IGN);
      return SaveError(path);
    });
    EXPECT_EQ(error, EFBIG) << "existed " << existed;
    if (existed) {
      EXPECT_EQ(Contents(path), "9 8 7 6 5 4 3 2 1");
      EXPECT_EQ(Names(), std::vector<std::string>{"rocket.cpf"});
      fs::remove(path);
    } else {
      EXPECT_EQ(Names(), std::vector<std::string>{});
    }
  }
}

// A link stays a link, also one to a file still to be made; the file it
// names, in its own folder, gets the text.
TEST_F(PosixParamFile, ALinkStaysALink) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  Put(Path("real/old.cpf"), "1 2 3");
  fs::create_symlink("../real/old.cpf", dir_ / "links/old.cpf");
  fs::create_symlink("../real/new.cpf", dir_ / "links/new.cpf");
  for (const char* name : {"links/old.cpf", "links/new.cpf"}) {
    EXPECT_EQ(SaveError(Path(name)), 0) << name;
    EXPECT_TRUE(fs::is_symlink(Path(name))) << name;
  }
  EXPECT_EQ(fs::read_symlink(dir_ / "links/old.cpf"), "../real/old.cpf");
  EXPECT_EQ(Contents(Path("real/old.cpf")), kExampleRocketText);
  EXPECT_EQ(Contents(Path("real/new.cpf")), kExampleRocketText);
  EXPECT_EQ(Names(dir_ / "real"), (std::vector<std::string>{"new.cpf", "old.cpf"}));
  EXPECT_EQ(Names(dir_ / "links"), (std::vector<std::string>{"new.cpf", "old.cpf"}));
}

TEST_F(PosixParamFile, ASavedFileKeepsItsPermissionBits) {
  const std::string path = Path("rocket.cpf");
  for (const mode_t mode : {0600U, 0641U, 0444U}) {
    Put(path, "1 2 3");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    // Root may write a file without write permission; anyone else is refused.
    EXPECT_EQ(SaveError(path), IsRoot() || (mode & 0200U) != 0 ? 0 : EACCES) << std::oct << mode;
    EXPECT_EQ(StatOf(path).st_mode & 07777U, mode) << std::oct << mode;
    EXPECT_EQ(Names(), std::vector<std::string>{"rocket.cpf"});
  }
  EXPECT_EQ(Contents(path), IsRoot() ? kExampleRocketText : "1 2 3");
}

// What is not a plain file of the saver's own with one name is written in
// place, as it was opened: the same file, owner and kind afterwards.
TEST_F(PosixParamFile, WhatIsNotAPlainFileOfOnesOwnIsWrittenInPlace) {
  Put(Path("named.cpf"), "1 2 3");
  fs::create_hard_link(Path("named.cpf"), Path("also.cpf"));
  std::vector<std::string> names = {"named.cpf", "pipe"};
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  if (IsRoot()) {
    Put(Path("theirs.cpf"), "1 2 3");
    ASSERT_EQ(chown(Path("theirs.cpf").c_str(), kNobody, kNobody), 0);
    names.emplace_back("theirs.cpf");
  }
  for (const std::string& name : names) {
    const struct stat before = StatOf(Path(name.c_str()));
    EXPECT_EQ(SaveError(Path(name.c_str())), 0) << name;
    const struct stat after = StatOf(Path(name.c_str()));
    EXPECT_EQ(after.st_ino, before.st_ino) << name;
    EXPECT_EQ(after.st_uid, before.st_uid) << name;
    EXPECT_EQ(after.st_mode, before.st_mode) << name;
  }
  EXPECT_EQ(Contents(Path("also.cpf")), kExampleRocketText);
  char piped[100] = {};
  EXPECT_EQ(read(reader, piped, sizeof piped), 75);
  close(reader);
  EXPECT_STREQ(piped, kExampleRocketText);
  if (IsRoot()) {
    EXPECT_EQ(Contents(Path("theirs.cpf")), kExampleRocketText);
  }
  names.emplace_back("also.cpf");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(Names(), names);
}

// A device is written in place and never replaced: here a full disk.
TEST_F(PosixParamFile, AFullDiskIsAFailedSaveAndStaysADevice) {
  fs::create_symlink("/dev/full", dir_ / "full.cpf");
  for (const std::string& path : {std::string("/dev/full"), Path("full.cpf")}) {
    EXPECT_EQ(SaveError(path), ENOSPC) << path;
    EXPECT_TRUE(S_ISCHR(StatOf("/dev/full").st_mode));
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "full.cpf"));
  EXPECT_EQ(Names(), std::vector<std::string>{"full.cpf"});
}

// A user without root's rights: refused writes stay refused, and a folder
// where no new file can be made still lets its files be saved.
TEST_F(PosixParamFile, WhatAnotherUserMayAndMayNotSave) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user";
  fs::create_directories(dir_ / "open");
  fs::permissions(dir_ / "open", kOpenToAll);
  fs::create_directories(dir_ / "shut");
  fs::permissions(dir_ / "shut", kUsual);  // root's: nobody may make files here
  Put(Path("open/read-only.cpf"), "1 2 3");
  Put(Path("shut/writable.cpf"), "1 2 3");
  for (const char* name : {"open/read-only.cpf", "shut/writable.cpf"}) {
    ASSERT_EQ(chown(Path(name).c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(Path("open/read-only.cpf").c_str(), 0444), 0);
  struct Case {
    const char* name;
    int error;
    const char* after;  // nullptr: no file
  };
  const Case cases[] = {
      {"open/read-only.cpf", EACCES, "1 2 3"},
      {"shut/writable.cpf", 0, kExampleRocketText},
      {"shut/new.cpf", EACCES, nullptr},
  };
  for (const Case& c : cases) {
    const std::string path = Path(c.name);
    const int error = InChild([&] {
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return 255;
      return SaveError(path);
    });
    EXPECT_EQ(error, c.error) << c.name;
    if (c.after != nullptr) {
      EXPECT_EQ(Contents(path), c.after) << c.name;
    } else {
      EXPECT_FALSE(fs::exists(path)) << c.name;
    }
  }
  EXPECT_EQ(Names(dir_ / "open"), std::vector<std::string>{"read-only.cpf"});
  EXPECT_EQ(Names(dir_ / "shut"), std::vector<std::string>{"writable.cpf"});
}

// A file that opens but cannot be read is a file that could not be read.
TEST(PosixParamFileRead, AReadThatFailsChangesNothing) {
  RocketData rocket = ExampleRocket();
  int error = 0;
  EXPECT_FALSE(ReadParamFile("/proc/self/mem", rocket, &error));  // nothing mapped at 0
  EXPECT_EQ(error, EIO);
  EXPECT_EQ(ParamFileText(rocket), kExampleRocketText);
}

}  // namespace
