# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain, the variant with POSIX
# threads (std::thread, std::jthread, std::mutex). The libraries built for it
# (scripts/build-windows-deps.sh) sit in build-windows-deps/prefix, searched beside mingw's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${OV_MINGW_TRIPLET}-windres)

get_filename_component(OV_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps/prefix"
                       ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${OV_MINGW_TRIPLET} ${OV_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread go into each executable, so that it needs no DLL of the
# toolchain's beside it: only libxmp's, which its licence wants shared.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
