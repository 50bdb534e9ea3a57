if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(test_video PRIVATE app_video app_shell app_core app_audio engine_video engine_ui engine_tween
  PkgConfig::HTTPLIB)
target_link_libraries(test_video PRIVATE engine_modules)
