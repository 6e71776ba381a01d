# Configures the release preset into BUILD_DIR with the test and benchmark libraries hidden from
# find_package, then builds the program alone. Fails if either step fails or the program is not
# there afterwards.
# -DSOURCE_DIR=<project> -DBUILD_DIR=<dir> [-DLAUNCHER=<compiler launcher>]
set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
file(REMOVE ${BUILD_DIR}/CMakeCache.txt)
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset release -B ${BUILD_DIR}
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          ${launcher}
  WORKING_DIRECTORY ${SOURCE_DIR}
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
