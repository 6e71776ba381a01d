# Our own code builds with warnings as errors; third-party headers come in as
# system includes so their warnings are not ours.
function(ov_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A library of ours: sources, the project root as include path, warnings on.
function(ov_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${OV_SOURCE_ROOT})
  ov_warnings(${target})
endfunction()
