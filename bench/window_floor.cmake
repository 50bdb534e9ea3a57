target_link_libraries(window_floor PRIVATE PkgConfig::SDL2)
