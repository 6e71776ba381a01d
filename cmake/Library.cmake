include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)

# ov_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>): makes the headers of <folder> (a
# path below the project root, e.g. "win32" or "tests/support") includable as "<folder>/x.h"
# by <target> and, unless PRIVATE, by what links it. The include root is a folder of the build
# tree holding a link to <folder> alone, so a target reaches the headers of exactly the targets
# it links and a lower layer cannot include a higher one.
function(ov_headers target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# ov_library(<target> <sources>...): a static library of ours, built from the current folder,
# exposing that folder's headers, warnings on.
function(ov_library target)
  add_library(${target} STATIC ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  ov_headers(${target} PUBLIC ${folder})
  ov_warnings(${target})
endfunction()
