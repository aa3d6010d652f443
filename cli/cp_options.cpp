#include "cp_options.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "program_texts.h"

namespace {

constexpr char kUsageOptions[] =
    "usage: skarvel-cp [--set NAME=TEXT]... [--show] [--save OUT] [FILE]\n"
    "       skarvel-cp FILE FILE...\n"
    "       skarvel-cp [--cg TEXT [--mass TEXT --at TEXT [--target TEXT]]]\n"
    "                  [--published] [--working] [--set NAME=TEXT]... [--save OUT]\n"
    "                  [FILE...]\n"
    "Prints the centre of pressure of the rocket in the parameter file FILE,\n"
    "or of the all-zero rocket when no FILE is given; of several FILEs, each\n"
    "line after \"FILE: \", in order.\n"
    "  --set NAME=TEXT  store TEXT into the field NAME as the data dialog reads it\n"
    "                   (its first 10 characters); applied in order, after FILE;\n"
    "                   NAME is Cr, Ct, S, Theta, Radius, NumFins, Xt, Zt or NoseCp\n"
    "  --show           print the nine fields as the data dialog shows them instead\n"
    "  --save OUT       also write the data to the parameter file OUT\n"
    "                   (--set, --show and --save take one FILE only)\n"
    "  --cg TEXT        also print the stability margin after each result line:\n"
    "                   TEXT is the CG, the balance point's distance from the nose\n"
    "                   tip with the motor in, read as the dialog reads a length\n"
    "                   (its first 10 characters; blank, or no number at their\n"
    "                   start: no CG, and no margin); not with --show\n"
    "  --mass TEXT      with --cg, also print the weight to add in the nose for the\n"
    "  --at TEXT        target margin: --mass is the rocket's mass with the motor\n"
    "  --target TEXT    in (any unit; the weight is in the same), --at the weight's\n"
    "                   distance from the nose tip, --target the margin in calibers\n"
    "                   (1.00 when not given); each read as the CG is\n"
    "  --published      also print the CP and margin of Barrowman's published fin\n"
    "                   term, and a sentence on the two\n"
    "  --working        also print each step of the computation with its formula\n"
    "                   and its value as the program holds it\n"
    "                   (--published and --working not with --show)\n"
    "  -h, --help       print this text\n"
    "  -V, --version    print the version\n";
// The paragraph on the margin, wrapped as the lines above are.
constexpr char kUsageMargin[] =
    "The margin is (CP - CG) / (2 x Radius), in calibers, judged as printed: below 0 unstable, 0.00 to 0.99 less "
    "than the one caliber the usual rule asks for, 1.00 and above stable; below one caliber, weight in the nose or "
    "larger fins raise it. The nose weight is rounded up to three significant digits, and the new CG it prints is "
    "cut toward the nose, so that either fed back gives at least the target.";
constexpr char kUsageExit[] =
    "Exit status: 0 done, 1 a file could not be read or written, or the output\n"
    "could not be written, 2 bad usage.\n";
constexpr std::size_t kUsageWidth = 78;

// `text` in lines of at most `width` characters, broken at its spaces, each
// line ending in "\n"; a word longer than a line stands alone on its own.
std::string Wrapped(std::string_view text, std::size_t width) {
  std::string lines;
  std::size_t line_start = 0;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (lines.size() > line_start) {
      const bool fits = lines.size() - line_start + 1 + word.size() <= width;
      lines += fits ? ' ' : '\n';
      if (!fits) line_start = lines.size();
    }
    lines += word;
  }
  return lines + '\n';
}

// The first of the options that work on the data of one FILE, or null.
const char* OptionOfOneFile(const CpOptions& options) {
  if (!options.settings.empty()) return "--set";
  if (options.show) return "--show";
  if (options.save) return "--save";
  return nullptr;
}

// The first of the options that add to the result line, which --show
// replaces, or null.
const char* OptionBesideTheResult(const CpOptions& options) {
  if (options.cg) return "--cg";
  if (options.published) return "--published";
  if (options.working) return "--working";
  return nullptr;
}

// Where the argument of an option given at most once goes, or null for
// another option.
std::optional<std::string_view>* OnceSlot(CpOptions& options, std::string_view option) {
  if (option == "--save") return &options.save;
  if (option == "--cg") return &options.cg;
  if (option == "--mass") return &options.mass;
  if (option == "--at") return &options.at;
  if (option == "--target") return &options.target;
  return nullptr;
}

// The argument of an option that may be given once.
bool TakeOnce(std::optional<std::string_view>& slot, std::string_view option, std::string_view value,
              std::string& error) {
  if (slot) {
    error = std::string(option) + " given twice";
    return false;
  }
  slot = value;
  return true;
}

}  // namespace

const std::string& CpUsage() {
  static const std::string usage =
      kUsageOptions + Wrapped(std::string(kUsageMargin) + ' ' + kMarginCaution, kUsageWidth) + kUsageExit;
  return usage;
}

// The version of the project (CMake's project version).
const char kCpVersionLine[] = "skarvel-cp " SKARVEL_VERSION "\n";

std::optional<CpOptions> ParseCpOptions(std::span<const std::string_view> args, std::string& error) {
  CpOptions options;
  bool only_files = false;  // after "--"
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool option = !only_files && arg.starts_with('-');
    if (!option) {
      options.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
      return options;
    } else if (arg == "--show") {
      options.show = true;
    } else if (arg == "--published") {
      options.published = true;
    } else if (arg == "--working") {
      options.working = true;
    } else if (std::optional<std::string_view>* slot = OnceSlot(options, arg); slot != nullptr || arg == "--set") {
      if (i + 1 == args.size()) {
        error = std::string(arg) + " needs an argument";
        return std::nullopt;
      }
      const std::string_view value = args[++i];
      if (slot != nullptr) {
        if (!TakeOnce(*slot, arg, value, error)) return std::nullopt;
        continue;
      }
      const auto equals = value.find('=');
      if (equals == std::string_view::npos) {
        error = "--set needs NAME=TEXT: " + std::string(value);
        return std::nullopt;
      }
      const DataField* field = FindDataField(value.substr(0, equals));
      if (field == nullptr) {
        error = "unknown field name: " + std::string(value.substr(0, equals));
        return std::nullopt;
      }
      options.settings.push_back({field, value.substr(equals + 1)});
    } else {
      error = "unknown option: " + std::string(arg);
      return std::nullopt;
    }
  }
  if (const char* with_show = OptionBesideTheResult(options); with_show != nullptr && options.show) {
    error = std::string(with_show) + " does not go with --show";
    return std::nullopt;
  }
  if (options.NoseWeight() && !options.cg) {
    error = std::string(options.mass ? "--mass" : options.at ? "--at" : "--target") + " needs --cg";
    return std::nullopt;
  }
  const char* one_file_only = OptionOfOneFile(options);
  if (one_file_only != nullptr && options.files.size() > 1) {
    error = std::string(one_file_only) + " takes one FILE only, not " + std::to_string(options.files.size());
    return std::nullopt;
  }
  return options;
}
