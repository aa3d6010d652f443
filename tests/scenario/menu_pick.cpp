/*
 * Turns the words of a menu step into a pick: the texts on the way from the menu bar to an item,
 * and each one's place among its siblings with separators left out. A lone word of digits is
 * searched for through the whole tree, while other words are followed level by level. Both
 * searches fill the same pick as they go, and their error messages are built from the texts
 * gathered so far. Pop-ups and greyed items are refused last, alike for both.
 */
#include "menu_pick.h"

#include <stdexcept>

#include "words.h"

namespace skarvel::scenario {
namespace {

std::string PathShown(const std::vector<std::string>& texts) {
  std::string shown = "menu";
  for (std::size_t i = 0; i < texts.size(); ++i) shown += (i == 0 ? " " : " > ") + texts[i];
  return shown;
}

// The command item with this number, searched depth first.
const MenuEntry* FindCommand(const std::vector<MenuEntry>& entries, int id, MenuPick& pick) {
  int place = 0;
  for (const MenuEntry& entry : entries) {
    if (entry.Separator()) continue;
    pick.texts.push_back(entry.text);
    pick.places.push_back(place++);
    // A pop-up is entered but its own number is never compared, so 0 cannot match one.
    const MenuEntry* found = entry.popup ? FindCommand(entry.items, id, pick) : entry.id == id ? &entry : nullptr;
    if (found != nullptr) return found;
    // Nothing was found under this entry, so its text and place are taken back; on success they
    // stay and form the path.
    pick.texts.pop_back();
    pick.places.pop_back();
  }
  return nullptr;
}

// The item at the end of a path of texts from the menu bar down.
const MenuEntry& FindPath(const std::vector<MenuEntry>& menu, std::span<const std::string> texts, MenuPick& pick) {
  const std::vector<MenuEntry>* level = &menu;
  const MenuEntry* item = nullptr;
  for (const std::string& text : texts) {
    // Tested before the next word is noted, so the message ends with the item that cannot be
    // entered.
    if (item != nullptr && !item->popup) throw std::runtime_error(PathShown(pick.texts) + " is not a pop-up");
    pick.texts.push_back(text);
    item = nullptr;
    int place = 0;
    for (const MenuEntry& entry : *level) {
      if (entry.Separator()) continue;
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
  // Reached with no item only when there were no words at all.
  if (item == nullptr) throw std::runtime_error("a menu path names at least one item");
  return *item;
}

}  // namespace

MenuPick PickFromMenu(const std::vector<MenuEntry>& menu, std::span<const std::string> words) {
  MenuPick pick;
  const MenuEntry* item = nullptr;
  // One word of digits is taken as a number even if an entry on the bar has that very text.
  if (words.size() == 1 && IsDigits(words[0])) {
    item = FindCommand(menu, Number(words[0]), pick);
    if (item == nullptr) throw std::runtime_error("no menu item has the command number " + words[0]);
  } else {
    item = &FindPath(menu, words, pick);
  }
  if (item->popup) throw std::runtime_error(PathShown(pick.texts) + " is a pop-up, not a command");
  if (item->Grayed()) throw std::runtime_error(PathShown(pick.texts) + " is greyed");
  return pick;
}

}  // namespace skarvel::scenario
