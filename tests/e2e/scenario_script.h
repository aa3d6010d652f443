#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The shared scenario files (tests/scenarios): one step a line, words split
// at blanks, "..." quoting with \n \t \" \\, and key=value options.
namespace e2e {

struct ScenarioStep {
  int line = 0;
  std::vector<std::string> words;              // the step's name first
  std::map<std::string, std::string> options;  // key=value words of an expect step
};

// The steps of a scenario file's text; on a syntax fault, nothing and the
// fault in `error`.
std::optional<std::vector<ScenarioStep>> ParseScenario(const std::string& text, std::string* error);

// `text` with {path:NAME} replaced by path_of(NAME) and {N*c} by N times c.
template <class PathOf>
std::string ExpandScenarioText(const std::string& text, PathOf&& path_of) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
    if (close == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    out.append(text, at, open - at);
    const std::string inner = text.substr(open + 1, close - open - 1);
    const size_t star = inner.find('*');
    if (inner.rfind("path:", 0) == 0) {
      out += path_of(inner.substr(5));
    } else if (star != std::string::npos && star > 0 && star + 2 == inner.size() &&
               inner.find_first_not_of("0123456789") == star) {
      out.append(static_cast<size_t>(std::atoi(inner.substr(0, star).c_str())), inner.back());
    } else {
      out.append(text, open, close - open + 1);  // not ours: kept as written
    }
    at = close + 1;
  }
  return out;
}

}  // namespace e2e
