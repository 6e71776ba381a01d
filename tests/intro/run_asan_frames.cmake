# Runs the frame driver of an AddressSanitizer build (LeakSanitizer included) for FRAMES frames.
# Fails on a sanitizer report or a failing exit. Where no such build was made, says how to make
# one and ends as a skip (the test's SKIP_REGULAR_EXPRESSION matches the message).
# -DDRIVER=<logo_frames_driver of the asan build> -DFRAMES=<n>
if(NOT EXISTS ${DRIVER})
  message("no AddressSanitizer build of the frame driver at ${DRIVER}; make it with "
          "cmake --preset asan && cmake --build build-asan --target logo_frames_driver "
          "(scripts/build.sh does)")
  return()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
          QT_QPA_PLATFORM=offscreen ${DRIVER} ${FRAMES}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(result OR errors MATCHES "Sanitizer")
  message(FATAL_ERROR "the frame driver failed (exit ${result})")
endif()
