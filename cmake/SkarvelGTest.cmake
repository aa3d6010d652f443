# GoogleTest for the tests: Debian's build natively. Debian ships no build
# for Windows, so the cross build compiles it from Debian's source package
# (googletest), with the same compiler and flags as everything else.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(SKARVEL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  if(NOT EXISTS ${SKARVEL_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${SKARVEL_GTEST_SOURCE} (Debian package googletest)")
  endif()
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SKARVEL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
