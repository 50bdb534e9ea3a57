target_link_libraries(engine_render PUBLIC PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE PRIVATE PkgConfig::LIBPNG Threads::Threads)
