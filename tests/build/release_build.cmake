# Configures the release preset with the test and benchmark libraries hidden from find_package,
# then builds the program alone, in a copy of the source tree (tests/build/source_copy.py) whose
# build-release/ the README recipe test shares. Fails if either step fails or the program is not
# there afterwards.
# -DSOURCE_DIR=<project> -DCOPY_DIR=<copy> -DPYTHON=<python3> [-DLAUNCHER=<compiler launcher>]
set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/source_copy.py ${SOURCE_DIR} ${COPY_DIR}
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "copying the source tree failed")
endif()
set(BUILD_DIR ${COPY_DIR}/build-release)
file(REMOVE ${BUILD_DIR}/CMakeCache.txt)
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset release -B ${BUILD_DIR}
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          ${launcher}
  WORKING_DIRECTORY ${COPY_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "configuring the release preset failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ostrevane-language
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "building the program in the release preset failed:\n${output}")
endif()
if(NOT EXISTS ${BUILD_DIR}/app/ostrevane-language)
  message(FATAL_ERROR "the release build made no ${BUILD_DIR}/app/ostrevane-language")
endif()
