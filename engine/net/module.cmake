target_link_libraries(engine_net PUBLIC PkgConfig::CURL Threads::Threads)
