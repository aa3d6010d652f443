// The one table of where a scenario is not played alike on the stand-in and
// under Wine: steps the two drivers cannot take the same way, and scenarios
// that cannot pass under Wine because Wine itself does not do what Windows
// does (those are skipped there, each for its reason).
#pragma once

#include <string_view>

namespace e2e {

struct WineDifference {
  enum Kind { kStep, kScenario } kind;
  std::string_view name;  // a step's verb, or a scenario's name
  std::string_view reason;
};

inline constexpr WineDifference kWineDifferences[] = {
    {WineDifference::kStep, "menu",
     "the stand-in draws no menu to walk: it posts the chosen item's WM_COMMAND, as choosing it does; under Wine "
     "Alt, the arrow keys and Enter choose the item"},
    {WineDifference::kStep, "paste",
     "the stand-in's edit control takes WM_PASTE from its queue; under Wine Ctrl+V is pressed"},
    {WineDifference::kStep, "close",
     "the stand-in draws no title bar: it posts the WM_SYSCOMMAND SC_CLOSE that a click on the close box makes; "
     "under Wine the close box is clicked"},
    {WineDifference::kStep, "pick",
     "the stand-in's file dialog has no controls: it takes the path as if typed and Open pressed; under Wine the "
     "path is typed into the file name box and Enter pressed"},
    {WineDifference::kStep, "cancel",
     "the stand-in's file dialog has no controls: it ends as its Cancel button ends it; under Wine Cancel is "
     "clicked"},
    {WineDifference::kStep, "resize",
     "the stand-in draws no frame: it gives the window the size the drag ends with at once; under Wine the "
     "frame's bottom right corner is dragged, through sizes on the way"},
    {WineDifference::kScenario, "exit_answered_no",
     "Wine's Yes/No message boxes keep a working close box, which Windows disables"},
    {WineDifference::kScenario, "long_paths",
     "Wine's file dialogs overrun their own stack on a typed path longer than MAX_PATH, and the program dies in "
     "them"},
};

}  // namespace e2e
