include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)

# ov_library(<target> <file>...): a library of ours from the current folder: its .cpp files
# compiled into a static library, warnings on. A library of headers alone is an interface
# library. Every header is included from the source root as "<folder>/name.h"; what a target may
# use is what it links, and the links keep the dependencies pointing downwards (README's table).
function(ov_library target)
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    ov_warnings(${target})
  else()
    add_library(${target} INTERFACE ${ARGN})
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
