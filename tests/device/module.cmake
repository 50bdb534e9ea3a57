if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(test_device PRIVATE app_device app_core app_shell engine_ui engine_render engine_input engine_device
  engine_automation PkgConfig::HTTPLIB)
target_link_libraries(test_device PRIVATE engine_modules)
