# Installs the build into a prefix of the build tree once (a ctest fixture) and runs what was
# installed; links nothing of the program.
target_link_libraries(test_install PRIVATE nlohmann_json::nlohmann_json)
set(install_prefix ${CMAKE_BINARY_DIR}/install-test)
target_compile_definitions(test_install PRIVATE TOBARIN_INSTALL_PREFIX="${install_prefix}" TOBARIN_VERSION="${PROJECT_VERSION}")
add_test(NAME install_into_prefix
         COMMAND sh -c "rm -rf \"$1\" && \"$2\" --install \"$3\" --prefix \"$1\" >/dev/null" sh
                 ${install_prefix} ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
add_test(NAME install_prefix_removed COMMAND ${CMAKE_COMMAND} -E rm -rf ${install_prefix})
set_tests_properties(install_into_prefix PROPERTIES FIXTURES_SETUP installed_prefix LABELS install)
set_tests_properties(install_prefix_removed PROPERTIES FIXTURES_CLEANUP installed_prefix LABELS install)
set(test_properties FIXTURES_REQUIRED installed_prefix)
if(TOBARIN_SANITIZE)
  target_compile_definitions(test_install PRIVATE TOBARIN_SANITIZED=1)
endif()
