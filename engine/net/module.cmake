target_link_libraries(engine_net PRIVATE PkgConfig::CURL PUBLIC Threads::Threads)
