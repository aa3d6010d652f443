// The checks of a window's class and frame, and of the main window's menu.
#include <stdexcept>

#include "screen.h"
#include "verb_actions.h"
#include "words.h"

namespace skarvel::scenario {
namespace {

// The style bits the window system sets by itself on every shown top-level
// window, which do not count: Windows and Wine add WS_VISIBLE and
// WS_CLIPSIBLINGS, the stand-in keeps neither in the style.
constexpr std::uint32_t kSystemStyleBits = 0x10000000 | 0x04000000;

std::string StyleText(std::uint32_t style) { return HexText(style, 8); }

std::string FrameDiffers(Driver& driver, const WindowView& window, const Step& step) {
  const auto frame = driver.Frame(window.id);
  if (!frame) return Describe(driver, window) + " cannot be seen";
  const std::string& start = step.options.at("caption-start");
  if (window.caption.rfind(Text(driver, start), 0) != 0)
    return "the window's caption is " + Quoted(window.caption) + ", expected to start with " + Quoted(start);
  const Rectangle shown{frame->left, frame->top, frame->width, frame->height};
  for (std::string problem :
       {Differs("the window's class", frame->class_name, step.options.at("class")),
        Differs("the window's rectangle", RectangleText(shown), RectangleText(RectangleNamed(step.options.at("rect")))),
        Differs("the window's style (without WS_VISIBLE and WS_CLIPSIBLINGS)",
                StyleText(frame->style & ~kSystemStyleBits), StyleText(Bits(step.options.at("style"))))}) {
    if (!problem.empty()) return problem;
  }
  return "";
}

// An entry as a script writes it: "----" for a separator, else its text,
// and a command's number after it; then what its state and type hold.
std::string EntryText(const MenuEntry& entry) {
  std::string text = entry.Separator() ? "----" : entry.text;
  if (!entry.popup && !entry.Separator()) text += " " + std::to_string(entry.id);
  struct Named {
    bool in_state;
    unsigned bit;
    const char* word;
  };
  constexpr Named kNamed[] = {{true, screen::kMenuGrayed, "grayed"},
                              {true, screen::kMenuDisabled, "disabled"},
                              {true, screen::kMenuChecked, "checked"},
                              {true, screen::kMenuDefault, "default"},
                              {false, screen::kMenuRadioCheck, "radio"}};
  // A separator cannot be chosen whatever its state, which Wine greys.
  unsigned state = entry.Separator() ? 0 : entry.state;
  unsigned type = entry.type & ~screen::kMenuSeparator;
  for (const Named& named : kNamed) {
    unsigned& bits = named.in_state ? state : type;
    if ((bits & named.bit) == 0) continue;
    text += std::string(" ") + named.word;
    bits &= ~named.bit;
  }
  if (state != 0) text += " state " + StyleText(state);
  if (type != 0) text += " type " + StyleText(type);
  return text;
}

std::string EntriesDiffer(const std::vector<MenuEntry>& shown, Words wanted, const std::string& where) {
  std::string all;
  for (const MenuEntry& entry : shown) all += (all.empty() ? "" : ", ") + Quoted(EntryText(entry));
  if (shown.size() != wanted.size())
    return where + " holds " + std::to_string(shown.size()) + " entries (" + all + "), expected " +
           std::to_string(wanted.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::string problem = Differs(where + "'s entry " + std::to_string(i + 1), EntryText(shown[i]), wanted[i]);
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace

void ExpectFrame(PlayState& state, const Step& step, Words) {
  std::optional<WindowView> active;
  Await(state.driver, [&]() -> std::string {
    active = ActiveView(state.driver);
    if (!active) return "no window is active";
    return FrameDiffers(state.driver, *active, step);
  });
  state.seen.insert(active->id);
}

void ExpectMenuBar(PlayState& state, const Step&, Words words) {
  Await(state.driver, [&] { return EntriesDiffer(state.driver.Menu(), words, "the menu bar"); });
}

void ExpectMenu(PlayState& state, const Step&, Words words) {
  const std::string& name = words[0];
  Await(state.driver, [&]() -> std::string {
    for (const MenuEntry& entry : state.driver.Menu()) {
      if (entry.popup && entry.text == name) return EntriesDiffer(entry.items, words.subspan(1), "menu " + name);
    }
    return "the menu bar has no pop-up " + Quoted(name);
  });
}

}  // namespace skarvel::scenario
