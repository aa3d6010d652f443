// skarvel-cp: the command-line companion of the desktop program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cp_command.h"

namespace {

// Puts all of `out` on standard output and closes it, so that an error of
// any step (a full disk, a closed pipe) is seen; 0 or the errno.
int PutOutput(const std::string& out) {
  if (out.empty()) return 0;
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) return errno;
  return std::fclose(stdout) == 0 ? 0 : errno;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // "\n" stays "\n": the same bytes as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string out;
  std::string err;
  int status = RunCpCommand(args, out, err);
  const int output_error = PutOutput(out);
  if (output_error != 0) {
    err += "skarvel-cp: cannot write output: ";
    err += std::strerror(output_error);
    err += '\n';
    status = kCpFileError;
  }
  std::fwrite(err.data(), 1, err.size(), stderr);
  return status;
}
