# Our own code builds with these warnings; whether they stop the build is
# CMAKE_COMPILE_WARNING_AS_ERROR's business (on in scripts/build.sh and CI). Third-party headers
# come in as system includes so their warnings are not ours.
function(ov_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wold-style-cast
                                           -Wnon-virtual-dtor)
endfunction()
