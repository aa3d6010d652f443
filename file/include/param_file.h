#pragma once

#include "param_text.h"
#include "rocket_data.h"

// Writes `data` to `path`, replacing what it held. Answers false when the
// file cannot be opened, or when writing, flushing or closing it fails (a
// full disk): then nothing was saved, and an old file is as it was (but a
// device, a pipe or a file shared with other names or users, which are
// written in place). On false, `error` (when given) receives the errno.
bool WriteParamFile(const char* path, const RocketData& data, int* error = nullptr);

// Reads the file at `path` into `data` as ReadParamText does. Answers false,
// changing nothing, when the file cannot be opened or a read from it fails;
// then `error` (when given) receives the errno.
bool ReadParamFile(const char* path, RocketData& data, int* error = nullptr);
