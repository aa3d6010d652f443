# Checks what a program or DLL of ours loads at start: its import table names
# only the libraries every window needs, no runtime DLL of the compiler's.
# With DELAYED, that library (for skarvel.exe comdlg32.dll, which brings in
# much more under Wine) is left to the delay-load on its first call.
#   cmake -DOBJDUMP=... -DEXE=skarvel.exe [-DDELAYED=comdlg32.dll] -P check_start_imports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
string(REPLACE "DLL Name: " "" names "${names}")
string(TOLOWER "${names}" names)
list(SORT names)
set(expected gdi32.dll kernel32.dll msvcrt.dll user32.dll)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "imported at start: ${names}; expected: ${expected}")
endif()
# The delay-load descriptor names the library for the first call to load.
if(DELAYED)
  string(REPLACE "." "\\." pattern "${DELAYED}")
  file(STRINGS "${EXE}" delayed REGEX "^${pattern}$")
  if(NOT delayed)
    message(FATAL_ERROR "no delay-loaded ${DELAYED} in ${EXE}")
  endif()
endif()
