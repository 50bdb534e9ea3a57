target_link_libraries(test_engine_render PRIVATE engine_ui engine_render engine_input engine_automation PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
target_link_libraries(test_engine_render PRIVATE engine_modules)
# The window tests read what the X server shows.
if(NOT TARGET PkgConfig::X11)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
target_link_libraries(test_engine_render PRIVATE PkgConfig::X11)
