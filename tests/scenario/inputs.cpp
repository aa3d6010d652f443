// The steps that act as the program's user. Each waits for the window it
// needs to be active and enabled, then acts once.
#include <stdexcept>

#include "menu_pick.h"
#include "screen.h"
#include "verb_actions.h"
#include "words.h"

namespace skarvel::scenario {
namespace {

// Accepts whatever is active, yet steps using it still wait: AwaitActive itself refuses when no
// window is active or the active one is disabled.
bool AnyWindow(const WindowView&) { return true; }
bool IsMain(const WindowView& window) { return window.kind == WindowKind::Main; }
bool IsDataDialog(const WindowView& window) { return window.kind == WindowKind::DataDialog; }
bool IsFileDialog(const WindowView& window) {
  return window.kind == WindowKind::OpenDialog || window.kind == WindowKind::SaveDialog;
}

// Waits for the dialog but not for the field: once the dialog is active and enabled, the control
// is looked up a single time, and a number such as 1050 with no control behind it fails at once.
// An unknown label fails sooner, inside FieldId.
WindowId DataDialogWithField(PlayState& state, const std::string& field) {
  const WindowView dialog = AwaitActive(state.driver, IsDataDialog, "the data dialog");
  if (!state.driver.ControlText(dialog.id, FieldId(field)))
    throw std::runtime_error("the dialog has no field " + field);
  return dialog.id;
}

}  // namespace

void ChooseMenu(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, IsMain, "the main window, whose menu it is");
  // The menu is read after the wait, and PickFromMenu throws for a pop-up, a greyed item or an
  // unknown path, so Choose runs only with a pick that passed.
  state.driver.Choose(PickFromMenu(state.driver.Menu(), words));
}

void PostCommand(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, AnyWindow, "a window");
  state.driver.PostCommand(Number(words[0]));
}

void TypeText(PlayState& state, const Step&, Words words) {
  const WindowId dialog = DataDialogWithField(state, words[0]);
  // The text is expanded at play time because a {path:...} form needs this driver's spelling of a
  // full path.
  state.driver.Type(dialog, FieldId(words[0]), Text(state.driver, words[1]));
}

void PasteText(PlayState& state, const Step&, Words words) {
  const WindowId dialog = DataDialogWithField(state, words[0]);
  state.driver.Paste(dialog, FieldId(words[0]), Text(state.driver, words[1]));
}

void PressKey(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, AnyWindow, "a window");
  state.driver.Press(KeyNamed(words[0]));
}

void PressButton(PlayState& state, const Step&, Words words) {
  const std::string& name = words[0];
  WindowId window = 0;
  // Each time it is called, this reads the active window and its buttons anew and answers what is
  // still wrong, or "" to end the wait. It needs its own condition because AwaitActive knows
  // nothing of buttons.
  Await(state.driver, [&]() -> std::string {
    const auto active = ActiveView(state.driver);
    if (!active) return "no window is active";
    for (const ButtonView& button : state.driver.Buttons(active->id)) {
      if (button.text != name) continue;
      // The first button with the wanted text decides: if it or its window is disabled, the answer
      // is a problem and later buttons are not looked at.
      if (!active->enabled || !button.enabled)
        return "the button " + Quoted(name) + " of " + Describe(state.driver, active) + " is disabled";
      window = active->id;
      return "";
    }
    return Describe(state.driver, active) + " has no button " + Quoted(name);
  });
  // Await throws unless the condition answered "", so window holds the id stored by that last call
  // and not its initial 0.
  state.driver.Click(window, name);
}

void CloseWindow(PlayState& state, const Step&, Words) {
  AwaitActive(state.driver, AnyWindow, "a window");
  state.driver.CloseActive();
}

void PickFile(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, IsFileDialog, "an open or save dialog");
  // RelativePath expands and checks the word first, so FullPath is not called for an absolute path
  // or one that leaves the folder.
  state.driver.Pick(state.driver.FullPath(RelativePath(words[0])));
}

void CancelFileDialog(PlayState& state, const Step&, Words) {
  AwaitActive(state.driver, IsFileDialog, "an open or save dialog");
  state.driver.CancelFileDialog();
}

void ResizeMain(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, IsMain, "the main window");
  state.driver.Resize(Size(words[0]), Size(words[1]));
}

}  // namespace skarvel::scenario
