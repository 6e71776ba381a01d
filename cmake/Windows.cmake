# What the Windows build adds to the top level: how its programs run on this machine (Wine), and
# the libraries scripts/build-windows-deps.sh cross-built for it.

# The Win32 functions by their wide names, and the standard library's min and max unharmed.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)
# Resource scripts (.rc) among a target's sources, compiled by windres.
enable_language(RC)

# ctest, and gtest_discover_tests at build time, run the build's programs under Wine, in a Wine
# prefix of the build's own (made on first use).
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/run_under_wine.sh
                                    ${PROJECT_BINARY_DIR}/wine-prefix)
endif()

# The libraries cross-built from Debian's sources (libxmp, GoogleTest), made or brought up to
# date before they are looked for, so that the preset alone builds from a fresh clone; when they
# are current the script does nothing.
message(STATUS "Cross-building the Windows libraries (scripts/build-windows-deps.sh)")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-windows-deps.sh
  COMMAND_ERROR_IS_FATAL ANY)

# libxmp, a DLL with its import library; Xmp::xmp is the Windows build's PkgConfig::XMP.
find_path(XMP_INCLUDE_DIR xmp.h REQUIRED)
find_library(XMP_IMPORT_LIBRARY NAMES libxmp.dll.a REQUIRED)
find_file(XMP_DLL libxmp.dll PATH_SUFFIXES bin REQUIRED)
add_library(Xmp::xmp SHARED IMPORTED)
set_target_properties(Xmp::xmp PROPERTIES IMPORTED_LOCATION ${XMP_DLL}
  IMPORTED_IMPLIB ${XMP_IMPORT_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${XMP_INCLUDE_DIR})
# libxmp's licence and copyright notices, which go beside the DLL wherever it is shipped.
get_filename_component(XMP_NOTICES ${XMP_INCLUDE_DIR}/../share/doc/libxmp ABSOLUTE)

# ov_runtime_dlls(<target>): after each build, copies the DLLs an executable links (libxmp's)
# beside it, where Windows looks for them first; nothing for one that links none.
function(ov_runtime_dlls target)
  set(dlls $<TARGET_RUNTIME_DLLS:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E
            "$<IF:$<BOOL:${dlls}>,copy_if_different;${dlls};$<TARGET_FILE_DIR:${target}>,true>"
    COMMAND_EXPAND_LISTS)
endfunction()
