// Where the C and C++ libraries give up (a failed allocation, a length
// beyond a string's limits: without exceptions, an abort with a message),
// they would print through the system interface. Here these calls trap, so
// the module imports nothing and needs no system interface at all.
#include <wasi/api.h>

extern "C" {
__wasi_errno_t __wasi_fd_write(__wasi_fd_t, const __wasi_ciovec_t*, size_t, __wasi_size_t*) { __builtin_trap(); }
__wasi_errno_t __wasi_fd_seek(__wasi_fd_t, __wasi_filedelta_t, __wasi_whence_t, __wasi_filesize_t*) {
  __builtin_trap();
}
__wasi_errno_t __wasi_fd_close(__wasi_fd_t) { __builtin_trap(); }
}
