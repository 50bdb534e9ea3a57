target_link_libraries(engine_package PUBLIC PkgConfig::LIBZIP)
