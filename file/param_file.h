#pragma once

#include <string>
#include <string_view>

#include "rocket_data.h"

// A parameter file (".cpf") holds one rocket as one line of ASCII text:
//   Cr Ct S Theta Radius Xt Zt NoseCp NumFins
// the eight reals with six decimals, single spaces between, no line end.

// The file's text for `data`, exactly as WriteParamFile writes it.
std::string ParamFileText(const RocketData& data);

// Reads as many values as the text supplies into `data`, in file order,
// each stored as soon as it is read; the rest keep their values. Reading
// stops at the first field that does not start with a number, after the
// ninth, at the end of the text or at the first 0x1A.
void ReadParamText(std::string_view text, RocketData& data);

// Writes `data` to `path` (created, or emptied if it exists). Answers false
// when the file cannot be opened, or when writing, flushing or closing it
// fails (a full disk): then nothing reliable was saved.
bool WriteParamFile(const char* path, const RocketData& data);

// Reads the file at `path` into `data` as ReadParamText does. Answers false,
// changing nothing, when the file cannot be opened.
bool ReadParamFile(const char* path, RocketData& data);
