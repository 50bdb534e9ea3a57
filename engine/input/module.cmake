target_link_libraries(engine_input PUBLIC engine_render PRIVATE PkgConfig::SDL2)
