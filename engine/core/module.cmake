target_link_libraries(engine_core PUBLIC nlohmann_json::nlohmann_json Threads::Threads PkgConfig::LIBCRYPTO)
