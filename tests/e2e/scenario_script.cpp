/*
 * Turns scenario text into steps, one for each line that is neither blank nor a comment. A line is
 * split into words with quotes and escapes already resolved, and the position of an unquoted '='
 * travels with the word, because the resolved text alone no longer tells an option from a quoted
 * word. The first fault ends the whole parse and is reported with its line number.
 */
#include "scenario_script.h"

#include <cctype>
#include <sstream>

namespace e2e {
namespace {

struct Word {
  std::string text;
  size_t equals_at = std::string::npos;  // an unquoted '=' before any quote
};

// Splits one line into words; answers false on an unclosed quote or an
// unknown escape.
bool SplitLine(const std::string& line, std::vector<Word>& words, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Word word;
    // Quotes may start inside a word, so ab"c d"e is the single word abc de, and "" alone gives an
    // empty word.
    bool quoted_part_seen = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] != '"') {
        // Only the first '=' counts: text="a=b" records position 4, while "text=a" in quotes
        // records none and stays a plain word.
        if (line[i] == '=' && !quoted_part_seen && word.equals_at == std::string::npos)
          word.equals_at = word.text.size();
        word.text += line[i++];
        continue;
      }
      quoted_part_seen = true;
      ++i;
      for (;;) {
        if (i >= line.size()) {
          *error = "unclosed quote";
          return false;
        }
        const char c = line[i++];
        if (c == '"') break;
        if (c != '\\') {
          word.text += c;
          continue;
        }
        if (i >= line.size()) {
          *error = "a backslash at the end of the line";
          return false;
        }
        switch (const char escaped = line[i++]) {
          case 'n': word.text += '\n'; break;
          case 't': word.text += '\t'; break;
          case '"': word.text += '"'; break;
          case '\\': word.text += '\\'; break;
          default: *error = std::string("unknown escape \\") + escaped; return false;
        }
      }
    }
    words.push_back(word);
  }
  return true;
}

bool IsOptionKey(const std::string& key) {
  // An empty key comes from a word without a usable '=' or one that begins with it, such as =x.
  if (key.empty()) return false;
  for (char c : key)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<std::vector<ScenarioStep>> ParseScenario(const std::string& text, std::string* error) {
  std::vector<ScenarioStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // getline removes only the line feed; a carriage return left here would stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // A '#' further along is ordinary text. Past this check the line holds a non-blank character,
    // so words[0] exists below.
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<Word> words;
    std::string fault;
    if (!SplitLine(line, words, &fault)) {
      *error = "line " + std::to_string(number) + ": " + fault;
      return std::nullopt;
    }
    ScenarioStep step;
    step.line = number;
    const bool is_expect = words[0].text == "expect";
    for (const Word& word : words) {
      const std::string key = word.equals_at == std::string::npos ? "" : word.text.substr(0, word.equals_at);
      // Other steps keep a=b whole as a word. In an expect step a repeated key keeps its last
      // value, and a1=b stays a word because of the digit.
      if (is_expect && IsOptionKey(key))
        step.options[key] = word.text.substr(word.equals_at + 1);
      else
        step.words.push_back(word.text);
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace e2e
