// The steps that put files into the scenario's folder.
#include "expand.h"
#include "names.h"
#include "steps.h"

namespace skarvel::scenario {

std::string Text(PlayState& state, const std::string& word) {
  return Expand(word, [&](const std::string& relative) { return state.driver.FullPath(relative); });
}

void MakeFile(PlayState& state, const Step&, Words words) {
  state.driver.MakeFile(RelativePath(words[0]), Text(state, words[1]));
}

void MakeFull(PlayState& state, const Step&, Words words) { state.driver.MakeFull(RelativePath(words[0])); }

void MakeUnreadable(PlayState& state, const Step&, Words words) { state.driver.MakeUnreadable(RelativePath(words[0])); }

}  // namespace skarvel::scenario
