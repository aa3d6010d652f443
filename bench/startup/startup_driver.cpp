// Starts a bare window and a candidate program in turn, PAIRS times each
// (after one pair to warm up, alternating which goes first), and reports for
// each the time from CreateProcess to its first paint and its peak resident
// memory, then the medians and the candidate's ratios to the bare window.
// Usage: skarvel_startup_driver PAIRS BARE.exe CANDIDATE.exe
#include <windows.h>
// <psapi.h> builds on the types of <windows.h>: keep it second.
#include <psapi.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Sample {
  double paint_ms;
  double peak_kib;
};

std::string WindowsPath(std::string path) {
  if (path.empty() || path[0] != '/') return path;
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

std::string Fixed(double value, int decimals) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  return std::string(text.data(), result.ptr);
}

void Print(const std::string& line) { std::fputs((line + "\n").c_str(), stdout); }

// A window that is shown and has nothing left to paint: its first WM_PAINT
// has begun (BeginPaint validates), which UpdateWindow runs before the
// program reads its first message.
BOOL CALLBACK FindPainted(HWND window, LPARAM param) {
  if (IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
  }
  return TRUE;
}

HWND PaintedWindowOf(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(thread, FindPainted, reinterpret_cast<LPARAM>(&found));
  return found;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::optional<Sample> RunOnce(const std::string& exe) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = "\"" + exe + "\"";
  LARGE_INTEGER started;
  QueryPerformanceCounter(&started);
  if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return std::nullopt;

  // Poll gently: every query is a round trip to the window system the
  // program is starting on.
  HWND window = nullptr;
  LARGE_INTEGER painted{};
  const ULONGLONG give_up = GetTickCount64() + 30000;
  while (GetTickCount64() < give_up) {
    window = PaintedWindowOf(process.dwThreadId);
    if (window != nullptr) {
      QueryPerformanceCounter(&painted);
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }

  std::optional<Sample> sample;
  if (window != nullptr) {
    // Once it waits for input, start-up is over: its peak is what start-up
    // took.
    WaitForInputIdle(process.hProcess, 5000);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
      sample = Sample{Milliseconds(started, painted), static_cast<double>(memory.PeakWorkingSetSize) / 1024.0};
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 0;
  if (argc != 4 ||
      std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), pairs).ec != std::errc{} ||
      pairs < 1) {
    std::fputs("usage: skarvel_startup_driver PAIRS BARE.exe CANDIDATE.exe\n", stderr);
    return 2;
  }
  const std::array<std::string, 2> programs = {WindowsPath(argv[2]), WindowsPath(argv[3])};
  std::array<std::vector<double>, 2> paint_ms;
  std::array<std::vector<double>, 2> peak_kib;

  Print("pair\tbare_paint_ms\tcandidate_paint_ms\tbare_peak_kib\tcandidate_peak_kib");
  for (int pair = 0; pair <= pairs; ++pair) {
    // Pair 0 warms Wine up and is not counted; then the order alternates so
    // that neither program always runs right after the other.
    std::array<Sample, 2> samples{};
    for (size_t turn = 0; turn < 2; ++turn) {
      const size_t which = (pair % 2 == 0) ? turn : 1 - turn;
      const std::optional<Sample> sample = RunOnce(programs[which]);
      if (!sample) {
        std::fputs(("no painted window from " + programs[which] + "\n").c_str(), stderr);
        return 1;
      }
      samples[which] = *sample;
    }
    if (pair == 0) continue;
    for (size_t which = 0; which < 2; ++which) {
      paint_ms[which].push_back(samples[which].paint_ms);
      peak_kib[which].push_back(samples[which].peak_kib);
    }
    Print(std::to_string(pair) + "\t" + Fixed(samples[0].paint_ms, 1) + "\t" + Fixed(samples[1].paint_ms, 1) + "\t" +
          Fixed(samples[0].peak_kib, 0) + "\t" + Fixed(samples[1].peak_kib, 0));
  }

  const double paint[2] = {Median(paint_ms[0]), Median(paint_ms[1])};
  const double peak[2] = {Median(peak_kib[0]), Median(peak_kib[1])};
  Print("median start to first paint: bare " + Fixed(paint[0], 1) + " ms, candidate " + Fixed(paint[1], 1) + " ms");
  Print("median peak resident memory: bare " + Fixed(peak[0], 0) + " KiB, candidate " + Fixed(peak[1], 0) + " KiB");
  Print("ratio start to first paint: " + Fixed(paint[1] / paint[0], 3));
  Print("ratio peak resident memory: " + Fixed(peak[1] / peak[0], 3));
  return 0;
}
