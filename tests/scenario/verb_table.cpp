/*
 * Describes every step in one table and uses it to check a step, tell its phase and run it, so the
 * three cannot disagree about what a step takes. Each entry point looks the row up afresh by name,
 * with "expect" and its first word joined into one name. CheckStep has to pass before Take, which
 * tests neither the number of words, their kinds nor the options. A new step needs a row and an
 * action; a new kind of word also needs a case in Placeholder and in CheckWord.
 */
#include "verb_table.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "expand.h"
#include "verb_actions.h"
#include "words.h"

namespace skarvel::scenario {
namespace {

// The kinds of words a step takes; each is checked before the script runs.
enum class Word { Text, Path, Field, Key, Number, Size, Owner, Name, Rectangle, Bits };

// An option the row's step must carry, with the kind its value is checked as; the key is written
// without its equals sign.
struct Option {
  std::string_view key;
  Word word;
};

// The rows of Table fill these members by position, so a member added or moved here changes the
// meaning of every row.
struct Verb {
  std::string_view name;  // "type", "expect box"
  Phase phase;
  // One kind for each position; when repeats_last is set, the last kind also covers all the words
  // beyond the list, so such a row needs at least one.
  std::vector<Word> words;
  bool repeats_last = false;    // the last word may come once or more times
  std::vector<Option> options;  // all of them required, no others taken
  void (*take)(PlayState&, const Step&, Words);
};

// The using enum below hides the parsers Text, Number and Size of words.h inside this function, so
// the short names in the rows are kinds of words.
const std::vector<Verb>& Table() {
  using enum Word;
  // Built on the first call and kept until the program ends, which lets Find hand out references
  // to its rows. Names must be unique, as the first match wins.
  static const std::vector<Verb> table = {
      {"file", Phase::Setup, {Path, Text}, false, {}, MakeFile},
      {"full", Phase::Setup, {Path}, false, {}, MakeFull},
      {"unreadable", Phase::Setup, {Path}, false, {}, MakeUnreadable},

      {"menu", Phase::Input, {Name}, true, {}, ChooseMenu},
      {"command", Phase::Input, {Number}, false, {}, PostCommand},
      {"type", Phase::Input, {Field, Text}, false, {}, TypeText},
      {"paste", Phase::Input, {Field, Text}, false, {}, PasteText},
      {"key", Phase::Input, {Key}, false, {}, PressKey},
      {"press", Phase::Input, {Name}, false, {}, PressButton},
      {"close", Phase::Input, {}, false, {}, CloseWindow},
      {"pick", Phase::Input, {Path}, false, {}, PickFile},
      {"cancel", Phase::Input, {}, false, {}, CancelFileDialog},
      {"resize", Phase::Input, {Size, Size}, false, {}, ResizeMain},

      {"expect main", Phase::Check, {}, false, {}, ExpectMain},
      {"expect box",
       Phase::Check,
       {},
       false,
       {{"owner", Owner}, {"caption", Text}, {"text", Text}, {"buttons", Name}, {"default", Name}},
       ExpectBox},
      {"expect dialog", Phase::Check, {}, false, {{"owner", Owner}, {"caption", Text}}, ExpectDialog},
      {"expect window",
       Phase::Check,
       {},
       false,
       {{"class", Name}, {"caption-start", Text}, {"rect", Rectangle}, {"style", Bits}},
       ExpectFrame},
      {"expect menu-bar", Phase::Check, {Name}, true, {}, ExpectMenuBar},
      {"expect menu", Phase::Check, {Name, Name}, true, {}, ExpectMenu},
      {"expect open-dialog", Phase::Check, {}, false, {{"owner", Owner}}, ExpectOpenDialog},
      {"expect save-dialog", Phase::Check, {}, false, {{"owner", Owner}}, ExpectSaveDialog},
      {"expect fields", Phase::Check, std::vector<Word>(kFieldCount, Text), false, {}, ExpectFields},
      {"expect field", Phase::Check, {Field, Text}, false, {}, ExpectField},
      {"expect focus", Phase::Check, {Name}, false, {}, ExpectFocus},
      {"expect picture", Phase::Check, {Name}, false, {}, ExpectPicture},
      {"expect file", Phase::Check, {Path, Text}, false, {}, ExpectFile},
      {"expect no-file", Phase::Check, {Path}, false, {}, ExpectNoFile},
      {"expect exit", Phase::Check, {Number}, false, {}, ExpectExit},
      {"check", Phase::Check, {Name}, false, {}, RunCheck},
  };
  return table;
}

// The spelling of a kind in usage messages. The switch has no default, so a compiler can warn when
// a new kind lacks a case.
std::string_view Placeholder(Word word) {
  switch (word) {
    case Word::Text: return "TEXT";
    case Word::Path: return "PATH";
    case Word::Field: return "FIELD";
    case Word::Key: return "KEY";
    case Word::Number: return "NUMBER";
    case Word::Size: return "PIXELS";
    case Word::Owner: return "main|dialog|none";
    case Word::Name: return "NAME";
    case Word::Rectangle: return "X,Y,WxH";
    case Word::Bits: return "0xBITS";
  }
  return "WORD";
}

// Throws std::invalid_argument unless `text` is a word of that kind.
void CheckWord(Word word, const std::string& text) {
  // Only the exception counts, and parsed values are dropped. Word::Size is the kind here, while
  // plain Size is the parser from words.h; the same holds for Number and Bits.
  switch (word) {
    // No driver is at hand during the check, so any full path the text asks for becomes "/"; the
    // expansion runs just to find malformed forms.
    case Word::Text: Expand(text, [](const std::string&) { return std::string("/"); }); return;
    case Word::Path: RelativePath(text); return;
    case Word::Field: FieldId(text); return;
    case Word::Key: KeyNamed(text); return;
    case Word::Number: Number(text); return;
    case Word::Size: Size(text); return;
    case Word::Owner:
      if (text != "main" && text != "dialog" && text != "none")
        throw std::invalid_argument("an owner is main, dialog or none, not '" + text + "'");
      return;
    case Word::Name:
      // A name is not compared with any menu, button or picture here, so a misspelt one passes
      // this check.
      if (text.empty()) throw std::invalid_argument("a name cannot be empty");
      return;
    case Word::Rectangle: RectangleNamed(text); return;
    case Word::Bits: Bits(text); return;
  }
}

// Builds the message from the row itself: resize gives "'resize' takes PIXELS PIXELS", menu gives
// "'menu' takes NAME..." and close gives "'close' takes nothing more".
std::string Usage(const Verb& verb) {
  std::string usage = "'" + std::string(verb.name) + "' takes";
  if (verb.words.empty() && verb.options.empty()) return usage + " nothing more";
  for (const Word word : verb.words) usage += " " + std::string(Placeholder(word));
  if (verb.repeats_last) usage += "...";
  for (const Option& option : verb.options)
    usage += " " + std::string(option.key) + "=" + std::string(Placeholder(option.word));
  return usage;
}

// The table row of a step and where its words start.
struct Found {
  // Refers into the static table, so it stays valid after Find returns.
  const Verb& verb;
  std::size_t first_word;
};

// For "expect box" the verb is "expect" and args[0] is "box": the name becomes "expect box" and
// the step's own words start at index 1. For "type" they start at 0.
Found Find(const Step& step) {
  std::string name = step.verb;
  std::size_t first_word = 0;
  if (name == "expect") {
    // Must come before args[0] is read; it also guarantees that args.size() is at least
    // first_word, on which CheckStep's subtraction and Take's subspan rely.
    if (step.args.empty()) throw std::invalid_argument("'expect' needs what to expect");
    name += " " + step.args[0];
    first_word = 1;
  }
  for (const Verb& verb : Table()) {
    if (verb.name == name) return {verb, first_word};
  }
  // first_word tells which part of the name was not recognised, so the message quotes the word
  // after "expect" and not "expect" itself.
  if (first_word == 1) throw std::invalid_argument("unknown expectation '" + step.args[0] + "'");
  throw std::invalid_argument("unknown step '" + step.verb + "'");
}

}  // namespace

void CheckStep(const Step& step) {
  const auto [verb, first_word] = Find(step);
  const std::size_t count = step.args.size() - first_word;
  // The listed kinds are a minimum when the last one repeats: "expect menu" with three names has 3
  // >= 2 and fits, with one name it does not.
  const bool count_fits = verb.repeats_last ? count >= verb.words.size() : count == verb.words.size();
  if (!count_fits) throw std::invalid_argument(Usage(verb));
  for (std::size_t i = 0; i < count; ++i) {
    // Words past the list take the last kind: with two kinds, word 2 uses index min(2, 1) = 1.
    // With no kinds the count is 0, so the loop never reaches the subtraction.
    const Word word = verb.words[std::min(i, verb.words.size() - 1)];
    CheckWord(word, step.args[first_word + i]);
  }
  // Every option given must be known to the row; the loop after this one makes sure that none is
  // missing. Together they require exactly the row's set.
  for (const auto& [key, value] : step.options) {
    const Option* option = nullptr;
    for (const Option& known : verb.options) {
      if (known.key == key) option = &known;
    }
    if (option == nullptr) throw std::invalid_argument("unknown option " + key + "=; " + Usage(verb));
    CheckWord(option->word, value);
  }
  for (const Option& option : verb.options) {
    if (!step.options.contains(std::string(option.key)))
      throw std::invalid_argument("needs " + std::string(option.key) + "=; " + Usage(verb));
  }
}

Phase PhaseOf(const Step& step) { return Find(step).verb.phase; }

void Take(PlayState& state, const Step& step) {
  // The span views step.args without copying, so an action must not keep it beyond the life of the
  // step.
  const auto [verb, first_word] = Find(step);
  verb.take(state, step, Words(step.args).subspan(first_word));
}

}  // namespace skarvel::scenario
