/*
 * Runs the program under test as a separate process in its own temporary folder and cleans up
 * after it. Start makes the folder, launches the program with it as current directory and keeps
 * the main window handle; the waiting methods then work from the stored process handle and id. The
 * destructor undoes this in reverse, process first and folder last. The free functions find the
 * executable and move whole files in and out.
 */
#include "app_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "program_texts.h"
#include "windows_of.h"

#ifndef SKARVEL_E2E_EXE_PATH
#define SKARVEL_E2E_EXE_PATH "skarvel.exe"
#endif

namespace e2e {
namespace {

// Keeps folder names distinct when two sessions of one test process start within the same clock
// tick.
std::atomic<int> g_session_count{0};

// Deletes a folder and what it holds, once through, skipping what cannot be
// deleted (a test must never spin on a stubborn entry).
void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Following these two entries would recurse into the folder itself and its parent.
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolder(folder + name + "\\");
      else
        DeleteFileA((folder + name).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

// The result ends in a backslash, which RemoveFolder and PathIn rely on when they append a name;
// it is empty if the folder could not be created.
std::string MakeWorkFolder() {
  char temp[MAX_PATH + 1] = "";
  GetTempPathA(sizeof temp, temp);
  std::string folder = std::string(temp) + "skarvel-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(GetTickCount64()) + "-" + std::to_string(++g_session_count) + "\\";
  RemoveFolder(folder);
  return CreateDirectoryA(folder.c_str(), nullptr) ? folder : std::string();
}

}  // namespace

std::string WindowsPath(std::string path) {
  if (path.empty() || path[0] != '/') return path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

std::string SkarvelExePath() {
  // A variable that is set but empty counts as unset.
  const char* chosen = std::getenv("SKARVEL_E2E_EXE");
  return WindowsPath(chosen && *chosen ? chosen : SKARVEL_E2E_EXE_PATH);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Sharing for writing lets a test poll a file another process still has open, so the bytes may
  // be an unfinished save.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

bool WriteAndClose(HANDLE file, std::string_view bytes) {
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  return WriteAndClose(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr), bytes);
}

void AppSession::Start() {
  folder_ = MakeWorkFolder();
  ASSERT_FALSE(folder_.empty()) << "cannot make a working folder in the temp folder";

  std::string exe = SkarvelExePath();
  // The quotes keep a path with spaces together as one argument.
  std::string command = "\"" + exe + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  ASSERT_TRUE(CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                             &startup, &process_))
      << "cannot start " << exe << " (error " << GetLastError() << ")";
  WaitForInputIdle(process_.hProcess, static_cast<DWORD>(kStepTimeout.count()));
  main_ = WaitForTopWindow(Pid(), kMainClassName);
  ASSERT_NE(main_, nullptr) << "no visible window of class " << kMainClassName << " after start";
}

std::optional<DWORD> AppSession::WaitForExit(std::chrono::milliseconds limit) {
  if (!process_.hProcess) return std::nullopt;
  // Until the process has ended, GetExitCodeProcess would report STILL_ACTIVE (259) as if it were
  // an exit code.
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

HWND AppSession::WaitForWindow(const char* cls, const char* caption) const {
  return WaitForTopWindow(Pid(), cls, caption);
}

AppSession::~AppSession() {
  if (process_.hProcess) {
    // A zero timeout only asks whether the program has ended. TerminateProcess returns before the
    // process is gone, hence the second wait: Windows will not remove a folder that is still a
    // process's current directory.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 0xE2E);
      WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  if (!folder_.empty()) RemoveFolder(folder_);
}

}  // namespace e2e
