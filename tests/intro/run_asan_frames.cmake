# Configures the project with AddressSanitizer (LeakSanitizer included) into BUILD_DIR, builds
# only the frame driver and runs it for FRAMES frames. Fails on a build error, a sanitizer report
# or a failing exit.
# -DSOURCE_DIR=<project> -DBUILD_DIR=<dir> -DGENERATOR=<cmake generator> -DFRAMES=<n>
set(flags "-fsanitize=address -fno-omit-frame-pointer")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
          -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=${flags}"
          "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address" -DOV_BUILD_BENCH=OFF
  RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
  message(FATAL_ERROR "configuring the sanitizer build failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target logo_frames_driver
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "building the frame driver failed:\n${output}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
          QT_QPA_PLATFORM=offscreen ${BUILD_DIR}/tests/imaging/logo_frames_driver ${FRAMES}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(result OR errors MATCHES "Sanitizer")
  message(FATAL_ERROR "the frame driver failed (exit ${result})")
endif()
