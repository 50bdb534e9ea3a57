target_link_libraries(engine_input PUBLIC engine_render PkgConfig::SDL2)
