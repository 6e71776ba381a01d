include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)

# ov_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <header>...): makes each header (a path from the
# current source folder) includable as "<folder>/<name>.h", <folder> being where it lies below
# the project root, by <target> and, unless PRIVATE, by what links it. The target's include root,
# include/<target> in the build tree, holds a symbolic link to each of these headers and nothing
# else: a target reaches its own headers and those of the targets it links, and no other, not
# even those of another target in its folder.
function(ov_headers target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # The links an earlier configure made go first, so that a header taken off a target is no
  # longer reached through it.
  get_property(cleared GLOBAL PROPERTY ov_include_root_cleared_${target})
  if(NOT cleared)
    file(REMOVE_RECURSE ${root})
    set_property(GLOBAL PROPERTY ov_include_root_cleared_${target} TRUE)
  endif()
  foreach(header ${ARGN})
    get_filename_component(source ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${root}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# ov_library(<target> <file>...): a library of ours from the current folder: its .cpp files
# compiled into a static library, its .h files its headers (see ov_headers), warnings on. A
# library of headers alone is an interface library.
function(ov_library target)
  set(sources ${ARGN})
  set(headers ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(sources)
    add_library(${target} STATIC ${ARGN})
    ov_headers(${target} PUBLIC ${headers})
    ov_warnings(${target})
  else()
    add_library(${target} INTERFACE ${headers})
    ov_headers(${target} INTERFACE ${headers})
  endif()
endfunction()
