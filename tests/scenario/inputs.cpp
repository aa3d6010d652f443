// The steps that act as the program's user. Each waits for the window it
// needs to be active and enabled, then acts once.
#include <stdexcept>

#include "names.h"
#include "screen.h"
#include "steps.h"

namespace skarvel::scenario {
namespace {

bool AnyWindow(const WindowView&) { return true; }
bool IsMain(const WindowView& window) { return window.kind == WindowKind::Main; }
bool IsDataDialog(const WindowView& window) { return window.kind == WindowKind::DataDialog; }
bool IsFileDialog(const WindowView& window) {
  return window.kind == WindowKind::OpenDialog || window.kind == WindowKind::SaveDialog;
}

std::string PathShown(const std::vector<std::string>& texts) {
  std::string shown = "menu";
  for (std::size_t i = 0; i < texts.size(); ++i) shown += (i == 0 ? " " : " > ") + texts[i];
  return shown;
}

// The command item with this number, searched depth first.
const MenuEntry* FindCommand(const std::vector<MenuEntry>& entries, int id, MenuPick& pick) {
  int place = 0;
  for (const MenuEntry& entry : entries) {
    if (entry.separator) continue;
    pick.texts.push_back(entry.text);
    pick.places.push_back(place++);
    const MenuEntry* found = entry.popup ? FindCommand(entry.items, id, pick) : entry.id == id ? &entry : nullptr;
    if (found != nullptr) return found;
    pick.texts.pop_back();
    pick.places.pop_back();
  }
  return nullptr;
}

// The item at the end of a path of texts from the menu bar down.
const MenuEntry& FindPath(const std::vector<MenuEntry>& menu, Words texts, MenuPick& pick) {
  const std::vector<MenuEntry>* level = &menu;
  const MenuEntry* item = nullptr;
  for (const std::string& text : texts) {
    if (item != nullptr && !item->popup) throw std::runtime_error(PathShown(pick.texts) + " is not a pop-up");
    pick.texts.push_back(text);
    item = nullptr;
    int place = 0;
    for (const MenuEntry& entry : *level) {
      if (entry.separator) continue;
      if (entry.text == text) {
        item = &entry;
        break;
      }
      ++place;
    }
    if (item == nullptr) throw std::runtime_error(PathShown(pick.texts) + ": no such item");
    pick.places.push_back(place);
    level = &item->items;
  }
  return *item;
}

// The menu item that `words` name: the texts of its path, or its command
// number alone.
MenuPick Resolve(const std::vector<MenuEntry>& menu, Words words) {
  MenuPick pick;
  const MenuEntry* item = nullptr;
  if (words.size() == 1 && words[0].find_first_not_of("0123456789") == std::string::npos) {
    item = FindCommand(menu, Number(words[0]), pick);
    if (item == nullptr) throw std::runtime_error("no menu item has the command number " + words[0]);
  } else {
    item = &FindPath(menu, words, pick);
  }
  if (item->popup) throw std::runtime_error(PathShown(pick.texts) + " is a pop-up, not a command");
  if (item->grayed) throw std::runtime_error(PathShown(pick.texts) + " is greyed");
  return pick;
}

WindowId DataDialogWithField(PlayState& state, const std::string& field) {
  const WindowView dialog = AwaitActive(state.driver, IsDataDialog, "the data dialog");
  if (!state.driver.ControlText(dialog.id, FieldId(field)))
    throw std::runtime_error("the dialog has no field " + field);
  return dialog.id;
}

}  // namespace

void ChooseMenu(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, IsMain, "the main window, whose menu it is");
  state.driver.Choose(Resolve(state.driver.Menu(), words));
}

void PostCommand(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, AnyWindow, "a window");
  state.driver.PostCommand(Number(words[0]));
}

void TypeText(PlayState& state, const Step&, Words words) {
  const WindowId dialog = DataDialogWithField(state, words[0]);
  state.driver.Type(dialog, FieldId(words[0]), Text(state, words[1]));
}

void PasteText(PlayState& state, const Step&, Words words) {
  const WindowId dialog = DataDialogWithField(state, words[0]);
  state.driver.Paste(dialog, FieldId(words[0]), Text(state, words[1]));
}

void PressKey(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, AnyWindow, "a window");
  state.driver.Press(KeyNamed(words[0]));
}

void PressButton(PlayState& state, const Step&, Words words) {
  const std::string& name = words[0];
  WindowId window = 0;
  Await(state.driver, [&]() -> std::string {
    const auto active = ActiveView(state.driver);
    if (!active) return "no window is active";
    for (const ButtonView& button : state.driver.Buttons(active->id)) {
      if (button.text != name) continue;
      if (!active->enabled || !button.enabled)
        return "the button " + Quoted(name) + " of " + Describe(state.driver, active) + " is disabled";
      window = active->id;
      return "";
    }
    return Describe(state.driver, active) + " has no button " + Quoted(name);
  });
  state.driver.Click(window, name);
}

void CloseWindow(PlayState& state, const Step&, Words) {
  AwaitActive(state.driver, AnyWindow, "a window");
  state.driver.CloseActive();
}

void PickFile(PlayState& state, const Step&, Words words) {
  AwaitActive(state.driver, IsFileDialog, "an open or save dialog");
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
