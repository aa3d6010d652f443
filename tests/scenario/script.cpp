/*
 * Splits a script into steps, line by line, and writes texts and steps back in the script's own
 * notation. Each line is cut into words with quotes and escapes resolved; the first word becomes
 * the verb, and the rest become arguments or, for expect alone, options. Errors found here are
 * thrown as Failure with the line number, counted from 1 over all lines.
 */
#include "script.h"

namespace skarvel::scenario {
namespace {

bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

struct Word {
  std::string text;
  std::size_t key_length = 0;  // length of "key" in an option word, else 0
};

char Escaped(char c, int line) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case '"': return '"';
    case '\\': return '\\';
    default: throw Failure(line, std::string("unknown escape \\") + c);
  }
}

// Words are separated by blanks; a word may hold "quoted" parts. A word is an
// option when it starts with an unquoted key of a-z, 0-9 and - followed by =.
std::vector<Word> SplitWords(std::string_view line, int number) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Word word;
    // Quoting matters only for the key: a quoted part before the = rules out an option, one after
    // it does not.
    bool quoted_yet = false;
    bool key_yet = true;  // every character so far could belong to a key
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      const char c = line[i++];
      if (c != '"') {
        // Only the first = can mark a key. In text=x=y it sets key_length to 4, and then clears
        // key_yet because = is no key character, so the second = is ordinary text. A word starting
        // with = has no key.
        if (c == '=' && key_yet && !quoted_yet && word.key_length == 0 && !word.text.empty())
          word.key_length = word.text.size();
        if (!IsKeyChar(c)) key_yet = false;
        word.text.push_back(c);
        continue;
      }
      quoted_yet = true;
      // A closing quote ends the quoted part but not the word, so a"="b becomes the single word
      // a=b. A bare "" still gives a word, an empty one.
      for (;;) {
        if (i >= line.size()) throw Failure(number, "a quoted text is not closed");
        const char inner = line[i++];
        if (inner == '"') break;
        if (inner != '\\') {
          word.text.push_back(inner);
          continue;
        }
        if (i >= line.size()) throw Failure(number, "a quoted text ends in a backslash");
        word.text.push_back(Escaped(line[i++], number));
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

Failure::Failure(int line_number, const std::string& what)
    : std::runtime_error("line " + std::to_string(line_number) + ": " + what), line(line_number) {}

std::vector<Step> SplitSteps(std::string_view text) {
  std::vector<Step> steps;
  int number = 0;
  while (!text.empty()) {
    // Without a final newline, end is npos and substr takes the rest, so the last line counts as
    // well.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    // Only a # at the start of a line makes a comment; further on it is ordinary text.
    if (first == std::string_view::npos || line[first] == '#') continue;

    const std::vector<Word> words = SplitWords(line, number);
    Step step;
    step.line = number;
    // There is at least one word, since lines holding only blanks were skipped above.
    step.verb = words.front().text;
    for (std::size_t w = 1; w < words.size(); ++w) {
      const Word& word = words[w];
      // The word still holds its key and =, so nothing is lost when it is kept as an argument.
      if (step.verb != "expect" || word.key_length == 0) {
        step.args.push_back(word.text);
        continue;
      }
      const std::string key = word.text.substr(0, word.key_length);
      // emplace does not overwrite an existing key, so a second owner= is refused even if its
      // value is the same.
      if (!step.options.emplace(key, word.text.substr(word.key_length + 1)).second)
        throw Failure(number, "the option " + key + "= is given twice");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// Uses the same escapes SplitWords understands, so the result reads back as the same text.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Values are quoted but keys are not, since a quoted key would read back as an argument.
std::string Shown(const Step& step) {
  std::string out = step.verb;
  for (const std::string& arg : step.args) out += " " + Quoted(arg);
  for (const auto& [key, value] : step.options) out += " " + key + "=" + Quoted(value);
  return out;
}

}  // namespace skarvel::scenario
