target_link_libraries(engine_video PUBLIC engine_audio engine_render PRIVATE Threads::Threads)
