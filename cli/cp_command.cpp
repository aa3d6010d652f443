#include "cp_command.h"

#include <cstring>
#include <string>

#include "cp.h"
#include "cp_options.h"
#include "data_fields.h"
#include "field_text.h"
#include "param_file.h"
#include "rocket_data.h"

namespace {

constexpr char kProgram[] = "skarvel-cp: ";

// As the data dialog fills its fields: label, tab, shown text.
std::string ShowFields(const RocketData& data) {
  std::string text;
  for (const DataField& field : kDataFields) {
    text.append(field.label);
    text += '\t';
    text += FormatFieldText(FieldValue(data, field));
    text += '\n';
  }
  return text;
}

// "cannot open file: PATH: No such file or directory"
std::string FileError(const char* what, const std::string& path, int error) {
  return kProgram + std::string(what) + ": " + path + ": " + std::strerror(error) + '\n';
}

}  // namespace

int RunCpCommand(std::span<const std::string_view> args, std::string& out, std::string& err) {
  std::string error;
  const auto options = ParseCpOptions(args, error);
  if (!options) {
    err += kProgram + error + '\n' + kCpUsage;
    return kCpUsageError;
  }
  if (options->help) {
    out += kCpUsage;
    return kCpDone;
  }
  if (options->version) {
    out += kCpVersionLine;
    return kCpDone;
  }

  // A fresh start: all zero, so a short file leaves zeros behind it.
  RocketData rocket;
  if (options->file) {
    const std::string path(*options->file);
    int why = 0;
    if (!ReadParamFile(path.c_str(), rocket, &why)) {
      err += FileError("cannot open file", path, why);
      return kCpFileError;
    }
  }
  for (const CpSetting& setting : options->settings) StoreFieldEntry(rocket, *setting.field, setting.text);
  if (options->save) {
    const std::string path(*options->save);
    int why = 0;
    if (!WriteParamFile(path.c_str(), rocket, &why)) {
      err += FileError("cannot save file", path, why);
      return kCpFileError;
    }
  }

  if (options->show) {
    out += ShowFields(rocket);
  } else {
    out += FormatCPResult(ComputeCP(rocket));
    out += '\n';
  }
  return kCpDone;
}
