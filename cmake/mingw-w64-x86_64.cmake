# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DPELVIDA_WINDOWS_DEPS="<prefix>;<prefix>..." [-DPELVIDA_WINDOWS_CACHE=<folder>]
# PELVIDA_WINDOWS_DEPS lists the prefixes the dependencies were installed into
# for Windows (scripts/windows.sh builds them); packages are looked for there
# and in the compiler's own folder, never among the machine's own libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELVIDA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELVIDA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELVIDA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PELVIDA_MINGW_TRIPLET}-windres)

# One self-contained .exe: the C++ runtime and winpthreads linked in, so it
# needs nothing beyond Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# try_compile() projects read this file again and need the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELVIDA_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${PELVIDA_MINGW_TRIPLET} ${PELVIDA_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, quietly and in a prefix of the cache, which
# PELVIDA_WINDOWS_CACHE names when it is not the default one (also for a test
# that runs as another user).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELVIDA_WINDOWS_CACHE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine.sh)
if(PELVIDA_WINDOWS_CACHE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env PELVIDA_WINDOWS_CACHE=${PELVIDA_WINDOWS_CACHE} ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
