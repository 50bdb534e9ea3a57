target_link_libraries(test_render PRIVATE engine_ui engine_render engine_input engine_automation PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
