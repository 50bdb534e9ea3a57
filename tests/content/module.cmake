if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(test_content PRIVATE app_content tobarin_serve_lib tobarin_pack_lib PkgConfig::HTTPLIB)
