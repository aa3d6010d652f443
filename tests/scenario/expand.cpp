/*
 * Replaces the brace forms in a script's text in one pass from left to right. Expand tries the
 * path form, then the program text, then the repeat, and copies one character when none fits. What
 * a form yields is appended to the result and never scanned again, so braces inside it stay as
 * they are. Paths go through CheckRelative before the caller's function sees them, and malformed
 * forms end in std::invalid_argument.
 */
#include "expand.h"

#include <charconv>
#include <stdexcept>

#include "program_texts.h"

namespace skarvel::scenario {
namespace {

constexpr std::string_view kPathForm = "{path:";
constexpr std::string_view kTextForm = "{text:";
constexpr int kMostRepeats = 9999;

struct ProgramText {
  std::string_view name;
  std::string_view text;
};
constexpr ProgramText kProgramTexts[] = {{"about", kAboutText}, {"help", kHelpText}};

// The text of a {text:NAME} form that starts at `start`; `end` is its }.
std::string_view ProgramTextAt(std::string_view text, std::size_t start, std::size_t& end) {
  // For "{text:about}" at 0 the } is at 11, and the name is the 11 - 0 - 6 = 5 characters from 6
  // on. `end` goes back to the caller, which continues just after it.
  end = text.find('}', start);
  if (end == std::string_view::npos) throw std::invalid_argument("{text: is not closed with }");
  const std::string_view name = text.substr(start + kTextForm.size(), end - start - kTextForm.size());
  for (const ProgramText& known : kProgramTexts) {
    if (known.name == name) return known.text;
  }
  throw std::invalid_argument("the program has no text {text:" + std::string(name) + "}: it has about and help");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void CheckRelative(std::string_view path) {
  // Always throws, so each test below may rely on the ones before it: front() needs a path that is
  // not empty.
  const auto refuse = [&](const char* why) {
    throw std::invalid_argument("the path \"" + std::string(path) + "\" " + why);
  };
  if (path.empty()) refuse("is empty");
  if (path.front() == '/') refuse("is not relative to the scenario's folder");
  if (path.find('\\') != std::string_view::npos) refuse("has a backslash: parts are separated by /");
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    // With no further slash, the part is the rest of the path. "a/" is refused too: after its
    // slash, start equals the length and the last part is empty.
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) refuse("has an empty part");
    if (part == "..") refuse("leaves the scenario's folder");
    if (slash == std::string_view::npos) return;
    start = slash + 1;
  }
}

std::string Expand(std::string_view text, const PathOf& path_of) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kPathForm.size()) == kPathForm) {
      // The first } closes the form, so a path written in it cannot contain one.
      const std::size_t end = text.find('}', i);
      if (end == std::string_view::npos) throw std::invalid_argument("{path: is not closed with }");
      const std::string relative(text.substr(i + kPathForm.size(), end - i - kPathForm.size()));
      CheckRelative(relative);
      out += path_of(relative);
      i = end + 1;
      continue;
    }
    if (text.substr(i, kTextForm.size()) == kTextForm) {
      std::size_t end = 0;
      out += ProgramTextAt(text, i, end);
      i = end + 1;
      continue;
    }
    // Stays at i + 1 unless text[i] is a { followed by digits, which makes the test below copy the
    // character. "{12}" has digits but no *, so its { is copied and the rest follows one by one.
    std::size_t digits_end = i + 1;
    while (text[i] == '{' && digits_end < text.size() && IsDigit(text[digits_end])) ++digits_end;
    if (digits_end == i + 1 || digits_end >= text.size() || text[digits_end] != '*') {
      out += text[i++];
      continue;
    }
    // {N*c}
    int count = 0;
    // from_chars reports a number too large for int as an error, so a very long count is refused
    // along with 0 and 10000.
    const auto [stop, error] = std::from_chars(text.data() + i + 1, text.data() + digits_end, count);
    if (error != std::errc{} || stop != text.data() + digits_end || count < 1 || count > kMostRepeats)
      throw std::invalid_argument("the count of {" + std::string(text.substr(i + 1, digits_end - i - 1)) +
                                  "*c} is not 1 to " + std::to_string(kMostRepeats));
    if (digits_end + 2 >= text.size() || text[digits_end + 2] != '}')
      throw std::invalid_argument("{N*c} repeats exactly one character and ends with }");
    // In "{3*-}" at 0 the * is at digits_end = 2, the character at 3 and the } at 4, so scanning
    // goes on at 5. The character may itself be a }: "{2*}}" gives "}}".
    out.append(static_cast<std::size_t>(count), text[digits_end + 1]);
    i = digits_end + 3;
  }
  return out;
}

}  // namespace skarvel::scenario
