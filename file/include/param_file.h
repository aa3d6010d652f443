#pragma once

#include "param_text.h"
#include "rocket_data.h"

// Writes `data` to `path`, replacing what it held, as SaveFileText does
// (save_text.h): true only with the new bytes on disk. Answers false when
// the file cannot be opened, made or written (a full disk), or the save
// cannot be made durable: then an old file is as it was, unless the new
// bytes are already in place. On false, `error` (when given) receives the
// errno.
bool WriteParamFile(const char* path, const RocketData& data, int* error = nullptr);

// Reads the file at `path` into `data` as ReadParamText does. Answers false,
// changing nothing, when the file cannot be opened or a read from it fails;
// then `error` (when given) receives the errno.
bool ReadParamFile(const char* path, RocketData& data, int* error = nullptr);
