// The checks. Each waits (through the driver) until what it expects holds,
// and fails with what the program shows instead. A check of a window that
// opened marks it as looked at.
#include <stdexcept>

#include "screen.h"
#include "verb_actions.h"
#include "words.h"

namespace skarvel::scenario {
namespace {

// The active window if it is of `kind`, else a problem.
std::string ActiveOfKind(Driver& driver, WindowKind kind, std::string_view what, std::optional<WindowView>& active) {
  // `active` is filled in even when the kind is wrong, so the caller may use it only after an
  // answer of "".
  active = ActiveView(driver);
  if (active && active->kind == kind) return "";
  return "expected " + std::string(what) + ", but the program shows " + Describe(driver, active);
}

// Gives the form in which a step writes its buttons: "Yes" and "No" become "Yes/No".
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// "" when the window is owned as the step says and, being modal, keeps its
// owner from taking input while it shows.
std::string OwnerDiffers(Driver& driver, const WindowView& window, const Step& step) {
  // One list serves both checks, so the owner's name and its enabled state come from the same
  // moment.
  const std::vector<WindowView> windows = driver.Windows();
  std::string problem = Differs("the owner", OwnerName(windows, window.owner), step.options.at("owner"));
  if (!problem.empty()) return problem;
  // An owner id of 0 matches no listed window, so for a window without an owner the name alone
  // decides.
  for (const WindowView& owner : windows) {
    if (owner.id == window.owner && owner.enabled)
      return Describe(driver, owner) + " stays enabled under " + Describe(driver, window) + ": that is not modal";
  }
  return "";
}

// Waits for the active window to be of `kind` and to hold `problem` (given
// that window); answers that window.
WindowView AwaitWindow(PlayState& state, WindowKind kind, std::string_view what,
                       const std::function<std::string(const WindowView&)>& problem) {
  // Filled in afresh each time the driver asks, so after the wait it holds the window that passed,
  // not one seen earlier.
  std::optional<WindowView> active;
  Await(state.driver, [&] {
    // The kind is settled first: `problem` is called only with an active window of the right kind,
    // so the checks passed in need not test for either.
    std::string found = ActiveOfKind(state.driver, kind, what, active);
    return found.empty() ? problem(*active) : found;
  });
  return *active;
}

// The same for a window that opened: an expect step has looked at it.
void ExpectWindow(PlayState& state, WindowKind kind, std::string_view what,
                  const std::function<std::string(const WindowView&)>& problem) {
  // The id is recorded only after the check has passed. ExpectFields and ExpectField call
  // AwaitWindow directly and so do not count as having looked at the dialog.
  state.seen.insert(AwaitWindow(state, kind, what, problem).id);
}

// "" when field `id` of `dialog` shows `wanted`.
std::string FieldDiffers(Driver& driver, const WindowView& dialog, int id, const std::string& wanted) {
  const auto shown = driver.ControlText(dialog.id, id);
  // A missing field is reported apart from an empty one, which would otherwise look like a wrong
  // text.
  if (!shown) return "the dialog has no field " + FieldName(id);
  return Differs("field " + FieldName(id), *shown, wanted);
}

std::string Hex(std::uint32_t colour) { return HexText(colour, 6); }

// The main window shows `bitmap` at the top left of its client area and
// white beyond it.
std::string PictureDiffers(const std::optional<Pixels>& shown, const Pixels& bitmap, std::string_view name) {
  if (!shown) return "the main window's client area cannot be seen";
  // Without this, an empty client area would pass, since the loops would compare no pixel at all.
  if (shown->width == 0 || shown->height == 0) return "the main window has no client area";
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  for (int y = 0; y < shown->height; ++y) {
    for (int x = 0; x < shown->width; ++x) {
      // Decides which colour is wanted and also keeps At within the bitmap. With a bitmap 300 wide
      // in a client area 400 wide, columns 300 to 399 must be white. A client area smaller than
      // the bitmap is compared only as far as it reaches.
      const bool inside = x < bitmap.width && y < bitmap.height;
      const std::uint32_t wanted = inside ? bitmap.At(x, y) : kWhite;
      const std::uint32_t got = shown->At(x, y);
      // Only the first differing pixel is reported, going row by row from the top left.
      if (got != wanted) {
        return "the main window's pixel at " + std::to_string(x) + "," + std::to_string(y) + " is " + Hex(got) +
               ", expected " + Hex(wanted) + (inside ? " from " + std::string(name) : " (white)") +
               "; its client area is " + std::to_string(shown->width) + "x" + std::to_string(shown->height);
      }
    }
  }
  return "";
}

}  // namespace

void ExpectMain(PlayState& state, const Step&, Words) {
  Driver& driver = state.driver;
  Await(driver, [&]() -> std::string {
    // Asked first, since a program that has ended would otherwise be reported as merely showing no
    // main window.
    if (const auto code = driver.ExitCode()) return "the program has ended, with exit code " + std::to_string(*code);
    bool main_shown = false;
    // Any other visible top-level window fails the step, even one that is not active, so a dialog
    // or box left open cannot go unnoticed.
    for (const WindowView& window : driver.Windows()) {
      if (window.kind != WindowKind::Main)
        return "expected the main window alone, but the program shows " + Describe(driver, window);
      main_shown = true;
    }
    if (!main_shown) return "the program shows no main window";
    const auto active = ActiveView(driver);
    if (!active || active->kind != WindowKind::Main)
      return "expected the main window active, but the program shows " + Describe(driver, active);
    // A main window can be alone and active and still take no input, for example if it was not
    // enabled again after a modal dialog.
    if (!active->enabled) return "the main window is disabled";
    return "";
  });
}

void ExpectBox(PlayState& state, const Step& step, Words) {
  ExpectWindow(state, WindowKind::MessageBox, "a message box", [&](const WindowView& window) -> std::string {
    const auto box = state.driver.Box(window.id);
    if (!box) return "the message box cannot be read";
    // The whole list is worked out before the loop starts, and the first entry that is not empty
    // is reported, so the order sets which difference a failure names. Caption and text go through
    // Text, while buttons and default are compared just as the step writes them. A box with an
    // icon always fails.
    for (std::string problem :
         {Differs("the box's caption", window.caption, Text(state.driver, step.options.at("caption"))),
          Differs("the box's text", box->text, Text(state.driver, step.options.at("text"))),
          Differs("the box's buttons", Joined(box->buttons), step.options.at("buttons")),
          Differs("the box's default button", box->default_button, step.options.at("default")),
          OwnerDiffers(state.driver, window, step), std::string(box->icon ? "the box shows an icon" : "")}) {
      if (!problem.empty()) return problem;
    }
    return "";
  });
}

void ExpectDialog(PlayState& state, const Step& step, Words) {
  ExpectWindow(state, WindowKind::DataDialog, "the data dialog", [&](const WindowView& window) {
    std::string problem =
        Differs("the dialog's caption", window.caption, Text(state.driver, step.options.at("caption")));
    // The owner is looked at only once the caption is right, so a wrong caption is what gets
    // reported.
    return problem.empty() ? OwnerDiffers(state.driver, window, step) : problem;
  });
}

// Only the kind and the owner are checked here and in ExpectSaveDialog; the caption of a file
// dialog is not compared.
void ExpectOpenDialog(PlayState& state, const Step& step, Words) {
  ExpectWindow(state, WindowKind::OpenDialog, "an open dialog",
               [&](const WindowView& window) { return OwnerDiffers(state.driver, window, step); });
}

void ExpectSaveDialog(PlayState& state, const Step& step, Words) {
  ExpectWindow(state, WindowKind::SaveDialog, "a save dialog",
               [&](const WindowView& window) { return OwnerDiffers(state.driver, window, step); });
}

void ExpectFields(PlayState& state, const Step&, Words words) {
  AwaitWindow(state, WindowKind::DataDialog, "the data dialog", [&](const WindowView& dialog) {
    std::string problem;
    // The words are matched to fields by position: word 0 belongs to kFirstFieldId, word 1 to the
    // id after it. The step must therefore bring kFieldCount words, in the order of the ids. The
    // loop stops at the first field that differs.
    for (std::size_t i = 0; i < kFieldCount && problem.empty(); ++i)
      problem = FieldDiffers(state.driver, dialog, kFirstFieldId + static_cast<int>(i), Text(state.driver, words[i]));
    return problem;
  });
}

void ExpectField(PlayState& state, const Step&, Words words) {
  AwaitWindow(state, WindowKind::DataDialog, "the data dialog", [&](const WindowView& dialog) {
    return FieldDiffers(state.driver, dialog, FieldId(words[0]), Text(state.driver, words[1]));
  });
}

void ExpectFocus(PlayState& state, const Step&, Words words) {
  // A field is known by its label whichever way the script names it.
  const std::string& name = words[0];
  // Digits always mean a field's id, so a button has to be named by its caption.
  const std::string wanted = IsDigits(name) ? FieldName(Number(name)) : name;
  Await(state.driver, [&]() -> std::string {
    const auto focus = state.driver.Focus();
    if (!focus) return "nothing has the focus";
    // A focused button is compared by its caption and any other control by the field name of its
    // id, not by the text it holds.
    return Differs("the focus", focus->button ? focus->text : FieldName(focus->id), wanted);
  });
}

void ExpectPicture(PlayState& state, const Step&, Words words) {
  // The bitmap is a resource and does not change while the program runs, so it is fetched once,
  // and a wrong name fails at once instead of being waited for. The client area is fetched anew on
  // each ask.
  const auto bitmap = state.driver.Bitmap(words[0]);
  if (!bitmap) throw std::runtime_error("the program has no bitmap " + words[0]);
  Await(state.driver, [&] { return PictureDiffers(state.driver.MainClientArea(), *bitmap, words[0]); });
}

void ExpectFile(PlayState& state, const Step&, Words words) {
  // The path and the expected bytes are worked out once, before the wait; only the file is read
  // again on each ask, since the program may still be writing it.
  const std::string path = RelativePath(words[0]);
  const std::string wanted = Text(state.driver, words[1]);
  Await(state.driver, [&]() -> std::string {
    const auto bytes = state.driver.ReadFile(path);
    if (!bytes) return "there is no file " + path;
    return Differs("file " + path, *bytes, wanted);
  });
}

void ExpectNoFile(PlayState& state, const Step&, Words words) {
  const std::string path = RelativePath(words[0]);
  // Asks whether anything has that name, not whether it can be read, so an entry made by
  // MakeUnreadable counts as existing here although ReadFile answers nothing for it.
  Await(state.driver, [&] { return state.driver.Exists(path) ? path + " exists" : std::string(); });
}

void ExpectExit(PlayState& state, const Step&, Words words) {
  std::optional<int> code;
  Await(state.driver, [&] {
    // The wait is only for the program to end. The code itself is compared once afterwards,
    // because it can no longer change and waiting would not mend a wrong one.
    code = state.driver.ExitCode();
    return code ? std::string() : "the program is still running: it shows " + DescribeActive(state.driver);
  });
  if (*code != Number(words[0])) throw std::runtime_error("the program ended with exit code " + std::to_string(*code));
  // Reached only when the code matched; a wrong code throws above and leaves the flag as it was.
  state.exit_checked = true;
}

void RunCheck(PlayState& state, const Step&, Words words) {
  const auto check = state.checks.find(words[0]);
  if (check == state.checks.end()) throw std::runtime_error("no check named " + words[0]);
  // Called once and without waiting, unlike the other checks, so what it tests must already hold
  // when the step is reached. Whatever it throws passes on to the player.
  check->second();
}

}  // namespace skarvel::scenario
