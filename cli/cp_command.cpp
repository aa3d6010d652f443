#include "cp_command.h"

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

  // A fresh start: all zero, so a short file leaves zeros behind it.
  RocketData rocket;
  if (options->file) {
    const std::string path(*options->file);
    if (!ReadParamFile(path.c_str(), rocket)) {
      err += kProgram + std::string("cannot open file: ") + path + '\n';
      return kCpFileError;
    }
  }
  for (const CpSetting& setting : options->settings) StoreFieldEntry(rocket, *setting.field, setting.text);
  if (options->save) {
    const std::string path(*options->save);
    if (!WriteParamFile(path.c_str(), rocket)) {
      err += kProgram + std::string("cannot save file: ") + path + '\n';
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
