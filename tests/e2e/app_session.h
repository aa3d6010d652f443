#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "deadline.h"

namespace e2e {

// One run of skarvel.exe, started in a fresh working folder of its own.
// The destructor ends the program if it is still running (so a failed test
// never leaves it behind) and removes the folder.
class AppSession {
 public:
  AppSession() = default;
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;
  ~AppSession();

  // Starts the program and waits for its main window; failures are GoogleTest
  // failures (call through ASSERT_NO_FATAL_FAILURE).
  void Start();

  HWND Main() const { return main_; }
  DWORD Pid() const { return process_.dwProcessId; }

  // The full path of a file in the working folder (a Windows path).
  std::string PathIn(std::string_view name) const { return folder_ + std::string(name); }

  // Waits for the program to end; its exit code, or nothing if it still runs.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds limit = kStepTimeout);

  // A visible top-level window of the program: see WaitForTopWindow.
  HWND WaitForWindow(const char* cls, const char* caption = nullptr) const;

 private:
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  std::string folder_;
};

// Where skarvel.exe is: SKARVEL_E2E_EXE if set, else the path the build put
// in; a Unix path is turned into its Wine drive Z: form.
std::string SkarvelExePath();

// A Unix path ("/a/b") as Wine's Z: drive path ("Z:\a\b"); others unchanged.
std::string WindowsPath(std::string path);

// The whole content of a file; nothing if it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes all of `bytes` to a file just created (or INVALID_HANDLE_VALUE) and
// closes it; answers whether everything was written.
bool WriteAndClose(HANDLE file, std::string_view bytes);

// Creates or replaces a file with exactly `bytes`.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace e2e
