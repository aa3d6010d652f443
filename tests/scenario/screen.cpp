/*
 * Finds the active window, words what the program shows, and waits for conditions. A condition is
 * a function answering what is still wrong, or "" when nothing is; the driver decides how long to
 * keep asking, and the last answer becomes the error message. The descriptions are therefore made
 * inside the conditions, from what is shown at that moment.
 */
#include "screen.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace skarvel::scenario {

std::optional<WindowView> ActiveView(Driver& driver) {
  const WindowId active = driver.Active();
  for (WindowView& window : driver.Windows()) {
    // An active id of 0 means no window, and an id missing from the driver's list is treated the
    // same way.
    if (window.id == active && active != 0) return std::move(window);
  }
  return std::nullopt;
}

std::string Describe(Driver& driver, const std::optional<WindowView>& window) {
  if (!window) return "no active window";
  switch (window->kind) {
    case WindowKind::Main: return "the main window";
    case WindowKind::DataDialog: return "the dialog " + Quoted(window->caption);
    case WindowKind::OpenDialog: return "an open dialog";
    case WindowKind::SaveDialog: return "a save dialog";
    case WindowKind::MessageBox: {
      // The box may yield nothing, in which case only the caption is given.
      const auto box = driver.Box(window->id);
      return "a message box " + Quoted(window->caption) + (box ? " saying " + Quoted(box->text) : "");
    }
    case WindowKind::Other: break;
  }
  return "the window " + Quoted(window->caption);
}

std::string DescribeActive(Driver& driver) { return Describe(driver, ActiveView(driver)); }

std::string OwnerName(const std::vector<WindowView>& windows, WindowId owner) {
  // An owner that is listed but of a different kind, or not listed at all, ends up as "another
  // window".
  if (owner == 0) return "none";
  for (const WindowView& window : windows) {
    if (window.id != owner) continue;
    if (window.kind == WindowKind::Main) return "main";
    if (window.kind == WindowKind::DataDialog) return "dialog";
  }
  return "another window";
}

std::string HexText(std::uint32_t value, std::size_t digits) {
  char shown[8] = {};
  const auto end = std::to_chars(shown, shown + sizeof shown, value, 16).ptr;
  const std::string text(shown, end);
  // Pads with zeros: cf0000 with 8 digits becomes 0x00cf0000. The min keeps the unsigned
  // subtraction from wrapping when the text is already longer than digits.
  return "0x" + std::string(digits - std::min(digits, text.size()), '0') + text;
}

std::string Differs(std::string_view what, std::string_view shown, std::string_view wanted) {
  if (shown == wanted) return "";
  return std::string(what) + " is " + Quoted(shown) + ", expected " + Quoted(wanted);
}

void Await(Driver& driver, const std::function<std::string()>& problem) {
  const std::string last = driver.Until(problem);
  if (!last.empty()) throw std::runtime_error(last);
}

WindowView AwaitActive(Driver& driver, const std::function<bool(const WindowView&)>& fits, std::string_view wanted) {
  // Kept outside the condition so that the view returned is the very one that passed.
  std::optional<WindowView> active;
  Await(driver, [&]() -> std::string {
    active = ActiveView(driver);
    if (!active || !fits(*active))
      return "expected " + std::string(wanted) + ", but the program shows " + Describe(driver, active);
    if (!active->enabled) return Describe(driver, active) + " is disabled";
    return "";
  });
  return *active;
}

}  // namespace skarvel::scenario
