// Saving where Windows differs: what a replaced file keeps of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "example_rocket.h"
#include "param_file.h"
#include "scratch_folder.h"

namespace {

// Which file a name holds now (changed when it was replaced).
ULONGLONG FileIndex(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return known ? (ULONGLONG{info.nFileIndexHigh} << 32U) | info.nFileIndexLow : 0;
}

class WindowsParamFile : public ScratchFolder {};

// Archive and hidden files are replaced, and the new file gets
// their attributes; a system file is written in place, keeping all it is.
TEST_F(WindowsParamFile, AReplacedFileKeepsItsAttributes) {
  struct Case {
    DWORD attributes;
    bool replaced;
  };
  const Case cases[] = {
      {FILE_ATTRIBUTE_ARCHIVE, true},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, true},
      {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, false},
  };
  const std::string path = Path("rocket.cpf");
  for (const Case& c : cases) {
    Put(path, "1 2 3");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes)) << c.attributes;
    const ULONGLONG before = FileIndex(path);
    ASSERT_NE(before, 0U);
    int error = 0;
    EXPECT_TRUE(WriteParamFile(path.c_str(), ExampleRocket(), &error)) << c.attributes << ": errno " << error;
    EXPECT_EQ(Contents(path), kExampleRocketText) << c.attributes;
    EXPECT_EQ(FileIndex(path) != before, c.replaced) << c.attributes;
    EXPECT_EQ(GetFileAttributesA(path.c_str()), c.attributes) << c.attributes;
    EXPECT_EQ(Names(), std::vector<std::string>{"rocket.cpf"}) << c.attributes;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// A file written in place (one with two names) that another holds locked
// is in use: the save waits a moment, then fails with EBUSY and changes
// nothing; once the lock is let go, it saves.
TEST_F(WindowsParamFile, ALockedFileIsInUse) {
  const std::string path = Path("shared.cpf");
  Put(path, "1 2 3");
  ASSERT_TRUE(CreateHardLinkA(Path("also.cpf").c_str(), path.c_str(), nullptr));
  const HANDLE holder =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  OVERLAPPED whole{};
  ASSERT_TRUE(LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));
  int error = 0;
  EXPECT_FALSE(WriteParamFile(path.c_str(), ExampleRocket(), &error));
  EXPECT_EQ(error, EBUSY);
  CloseHandle(holder);
  EXPECT_EQ(Contents(path), "1 2 3");
  EXPECT_TRUE(WriteParamFile(path.c_str(), ExampleRocket(), &error)) << "errno " << error;
  EXPECT_EQ(Contents(Path("also.cpf")), kExampleRocketText);
}

}  // namespace
