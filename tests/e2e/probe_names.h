#pragma once

#include <windows.h>

#include <string>

// Names shared by the driver and the hook it puts into the program.
namespace e2e {

inline constexpr char kMenuRequestMessage[] = "SkarvelE2EMenuRequest";
inline constexpr DWORD kProbeBlockSize = 16384;

inline std::string MenuBlockName(DWORD pid) { return "SkarvelE2EMenu." + std::to_string(pid); }
inline std::string MenuDoneName(DWORD pid) { return "SkarvelE2EMenuDone." + std::to_string(pid); }

// The labels of a dialog, measured inside the program with their own fonts.
inline constexpr char kLabelRequestMessage[] = "SkarvelE2ELabelRequest";
inline std::string LabelBlockName(DWORD pid) { return "SkarvelE2ELabels." + std::to_string(pid); }
inline std::string LabelDoneName(DWORD pid) { return "SkarvelE2ELabelsDone." + std::to_string(pid); }

}  // namespace e2e
