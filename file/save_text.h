#pragma once

#include <string_view>

// Saves `text` as the whole content of the file at `path` (the path used as
// given) and answers whether that worked; on false `error` is the errno of
// the step that failed.
//
// An existing file must open for writing, or nothing changes. A regular
// file with one name that belongs to the saving user, or a file that does
// not exist yet, is never half written: the text goes to a new file beside
// the one `path` finally names (through any links) and, once complete on
// disk, takes its place in one step with the old permission bits; after a
// failure the old file is as it was, and a new one is not there at all.
// Anything else (a device, a pipe, a file with several names or another
// user's), and any file in a folder where no new file can be made, is
// written over in place.
bool SaveFileText(const char* path, std::string_view text, int& error);
