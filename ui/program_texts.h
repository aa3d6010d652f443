// The program's own texts, with no Windows types, so that every face of the
// program and its tests take them from here.
#pragma once

// The main window's class and caption.
inline constexpr char kMainClassName[] = "MyWin";
inline constexpr char kMainCaption[] = "Skarvel (c) Skarvel Works 2026";

inline constexpr char kAboutCaption[] = "About Skarvel";
inline constexpr char kAboutText[] =
    "Skarvel\n"
    "\n"
    "Written by the Skarvel developers\n"
    "Made by Skarvel Works\n";

inline constexpr char kHelpCaption[] = "Help";
inline constexpr char kHelpText[] =
    "Definitions of unlabeled dimensions:\n\nRadius = radius of body tube\nZt = length from nose to fin\n\n"
    "For Cp Nose, use .466 * length of nose\nfor a tangent ogive.";

inline constexpr char kNewCaption[] = "New";
inline constexpr char kNewQuestion[] = "Erase current Data?";

inline constexpr char kExitCaption[] = "Exit";
inline constexpr char kExitQuestion[] = "Quit the program?";

inline constexpr char kOpenFailedCaption[] = "Unable to open file for reading";
inline constexpr char kSaveFailedCaption[] = "Unable to open file for writing";
