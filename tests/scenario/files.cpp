// The steps that put files into the scenario's folder.
#include "verb_actions.h"
#include "words.h"

namespace skarvel::scenario {

void MakeFile(PlayState& state, const Step&, Words words) {
  state.driver.MakeFile(RelativePath(words[0]), Text(state.driver, words[1]));
}

void MakeFull(PlayState& state, const Step&, Words words) { state.driver.MakeFull(RelativePath(words[0])); }

void MakeUnreadable(PlayState& state, const Step&, Words words) { state.driver.MakeUnreadable(RelativePath(words[0])); }

}  // namespace skarvel::scenario
