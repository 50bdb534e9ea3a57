if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(test_core PRIVATE app_core app_device app_shell engine_ui engine_automation PkgConfig::HTTPLIB)
