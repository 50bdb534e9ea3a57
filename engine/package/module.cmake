target_link_libraries(engine_package PRIVATE PkgConfig::LIBZIP)
