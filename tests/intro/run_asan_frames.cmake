# Runs the frame driver of an AddressSanitizer build (LeakSanitizer included) for FRAMES frames.
# Fails when the driver is missing, on a sanitizer report or a failing exit.
# -DDRIVER=<logo_frames_driver of the asan build> -DFRAMES=<n>
if(NOT EXISTS ${DRIVER})
  message(FATAL_ERROR "no sanitizer build of the frame driver at ${DRIVER}: "
                      "cmake --preset asan && cmake --build build-asan --target logo_frames_driver")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
          QT_QPA_PLATFORM=offscreen ${DRIVER} ${FRAMES}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(result OR errors MATCHES "Sanitizer")
  message(FATAL_ERROR "the frame driver failed (exit ${result})")
endif()
