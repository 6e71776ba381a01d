# Run by `cmake --install`: writes the desktop entry with Exec set to the program's path under the
# prefix of this install, which is known only now (--prefix), and installs it.
# Set beforehand: ov_entry_template, ov_entry_staged, ov_bindir, ov_applications_dir.
cmake_path(ABSOLUTE_PATH ov_bindir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE bin)
cmake_path(ABSOLUTE_PATH ov_applications_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE applications)
set(exec "${bin}/ostrevane-language")
configure_file("${ov_entry_template}" "${ov_entry_staged}" @ONLY)
file(INSTALL "${ov_entry_staged}" DESTINATION "${applications}")
