# Read by cpack before each generator runs: the setup program is named as one, the zip keeps
# the plain name.
if(CPACK_GENERATOR STREQUAL "NSIS")
  string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
endif()
