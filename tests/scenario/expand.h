// The forms that texts and paths of a script may hold: {path:NAME}, the full
// path of NAME in the scenario's folder; {N*c}, the character c repeated N
// times; and {text:NAME}, one of the program's own long texts
// (program_texts.h), so that scripts do not copy them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace skarvel::scenario {

// The full path of a path relative to the scenario's folder.
using PathOf = std::function<std::string(const std::string& relative)>;

// `text` with its forms replaced. A `{` that starts neither "{path:",
// "{text:" nor a count and "*" stands for itself. Throws
// std::invalid_argument for a form that is not closed, a count outside 1 to
// 9999, a repeat of other than one character, a path that is not relative and
// a text the program does not have.
std::string Expand(std::string_view text, const PathOf& path_of);

// Throws std::invalid_argument unless `path` is relative to the scenario's
// folder: not empty, not starting with /, with / between its parts, none of
// them empty or "..".
void CheckRelative(std::string_view path);

}  // namespace skarvel::scenario
