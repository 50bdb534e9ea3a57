target_link_libraries(test_engine_audio PRIVATE engine_audio PkgConfig::SDL2)
