/*
 * Turns the text of a scenario into steps, one line at a time. Parse cuts off a line, SplitWords
 * breaks it into words, and the first word becomes the verb, which must be in one of the two verb
 * lists; the rest become arguments or options. A malformed line stops the parse with a Failure
 * that carries its line number, counted from 1. IsInput uses the same input list, so a verb
 * belongs there only if it acts as the user.
 */
#include "scenario.h"

#include <set>

namespace skarvel::scenario {
namespace {

const std::set<std::string, std::less<>> kInputVerbs = {"menu",  "command", "type", "paste",  "key",
                                                        "press", "close",   "pick", "cancel", "resize"};
const std::set<std::string, std::less<>> kOtherVerbs = {"expect", "file", "unreadable", "full", "check"};

bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

struct Word {
  std::string text;
  std::size_t key_length = 0;  // length of "key" in a bare key=value word, else 0
};

// Words are separated by blanks; a word may hold "quoted" parts with the
// escapes \n, \t, \" and \\.
std::vector<Word> SplitWords(std::string_view line, int number) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Word word;
    bool quoted_yet = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] != '"') {
        // The key ends at the first '=' that comes before any quote, so text="a=b" has key length
        // 4 and the value a=b, while "a"=b has no key.
        if (line[i] == '=' && !quoted_yet && word.key_length == 0 && !word.text.empty())
          word.key_length = word.text.size();
        word.text.push_back(line[i++]);
        continue;
      }
      quoted_yet = true;
      ++i;
      for (;;) {
        if (i >= line.size()) throw Failure(number, "a quoted text is not closed");
        const char c = line[i++];
        if (c == '"') break;
        if (c != '\\') {
          word.text.push_back(c);
          continue;
        }
        if (i >= line.size()) throw Failure(number, "a quoted text ends in a backslash");
        const char escaped = line[i++];
        switch (escaped) {
          case 'n': word.text.push_back('\n'); break;
          case 't': word.text.push_back('\t'); break;
          case '"': word.text.push_back('"'); break;
          case '\\': word.text.push_back('\\'); break;
          default: throw Failure(number, std::string("unknown escape \\") + escaped);
        }
      }
    }
    // A character outside a-z, 0-9 and '-' before the '=' makes this an ordinary word; setting the
    // length to 0 also ends the loop. Cr=1 thus stays whole.
    for (std::size_t k = 0; k < word.key_length; ++k) {
      if (!IsKeyChar(word.text[k])) word.key_length = 0;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

Failure::Failure(int line_number, const std::string& what)
    : std::runtime_error("line " + std::to_string(line_number) + ": " + what), line(line_number) {}

bool IsInput(const Step& step) { return kInputVerbs.contains(step.verb); }

Scenario Parse(std::string_view text, std::string name) {
  Scenario scenario{std::move(name), {}};
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    // Skipped lines have already been counted, so reported numbers match the file. Past this point
    // the line has a non-blank character, hence at least one word for words.front().
    if (first == std::string_view::npos || line[first] == '#') continue;

    std::vector<Word> words = SplitWords(line, number);
    Step step;
    step.line = number;
    step.verb = words.front().text;
    if (!kInputVerbs.contains(step.verb) && !kOtherVerbs.contains(step.verb))
      throw Failure(number, "unknown step '" + step.verb + "'");
    for (std::size_t w = 1; w < words.size(); ++w) {
      const Word& word = words[w];
      // Other verbs keep a=b as a plain argument. A repeated key overwrites the earlier value.
      if (step.verb == "expect" && word.key_length > 0) {
        step.options[word.text.substr(0, word.key_length)] = word.text.substr(word.key_length + 1);
      } else {
        step.args.push_back(word.text);
      }
    }
    scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

}  // namespace skarvel::scenario
