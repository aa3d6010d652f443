#include <windows.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // A crash of the driver (or of the program, which inherits this) must end
  // the process, never open a box that waits for a user.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
