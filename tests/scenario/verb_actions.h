// What each verb of the table (verb_table.cpp) does. `words` are the step's words
// after its name ("expect box" included), checked against its table row.
#pragma once

#include <span>
#include <string>

#include "play_state.h"
#include "script.h"

namespace skarvel::scenario {

using Words = std::span<const std::string>;

// Files (files.cpp)
void MakeFile(PlayState& state, const Step& step, Words words);
// Takes the path alone: unlike a file step, its table row has no text word, so words[1] does not
// exist.
void MakeFull(PlayState& state, const Step& step, Words words);
void MakeUnreadable(PlayState& state, const Step& step, Words words);

// Input (inputs.cpp)
void ChooseMenu(PlayState& state, const Step& step, Words words);
// The single word is a whole number, but not always a positive one, since Number accepts a leading
// minus.
void PostCommand(PlayState& state, const Step& step, Words words);
void TypeText(PlayState& state, const Step& step, Words words);
// The checks discard what they parse, so the field name and the text arrive here as the script
// spelled them and still have to be resolved and expanded.
void PasteText(PlayState& state, const Step& step, Words words);
void PressKey(PlayState& state, const Step& step, Words words);
void PressButton(PlayState& state, const Step& step, Words words);
// The row takes no words, so the span is empty and words[0] must not be read.
void CloseWindow(PlayState& state, const Step& step, Words words);
void PickFile(PlayState& state, const Step& step, Words words);
void CancelFileDialog(PlayState& state, const Step& step, Words words);
// Both words have passed Size, so each parses to a number of at least 1.
void ResizeMain(PlayState& state, const Step& step, Words words);

// Checks (expectations.cpp)
void ExpectMain(PlayState& state, const Step& step, Words words);
// There are no words here; what to compare is in step.options, where CheckStep has made sure that
// all five keys of the row are present.
void ExpectBox(PlayState& state, const Step& step, Words words);
void ExpectDialog(PlayState& state, const Step& step, Words words);
void ExpectOpenDialog(PlayState& state, const Step& step, Words words);
void ExpectSaveDialog(PlayState& state, const Step& step, Words words);
// Gets exactly kFieldCount words, so a field added to kDataFields makes every such step need one
// more.
void ExpectFields(PlayState& state, const Step& step, Words words);
void ExpectField(PlayState& state, const Step& step, Words words);
void ExpectFocus(PlayState& state, const Step& step, Words words);
void ExpectPicture(PlayState& state, const Step& step, Words words);
void ExpectFile(PlayState& state, const Step& step, Words words);
void ExpectNoFile(PlayState& state, const Step& step, Words words);
void ExpectExit(PlayState& state, const Step& step, Words words);
void RunCheck(PlayState& state, const Step& step, Words words);

// Checks of a window's frame and of the menu (frame_and_menu.cpp)
void ExpectFrame(PlayState& state, const Step& step, Words words);
void ExpectMenuBar(PlayState& state, const Step& step, Words words);
// The last kind repeats, so at least two names arrive and there is no upper limit.
void ExpectMenu(PlayState& state, const Step& step, Words words);

}  // namespace skarvel::scenario
