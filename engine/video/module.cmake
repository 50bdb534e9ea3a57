target_link_libraries(engine_video PUBLIC PkgConfig::FFMPEG Threads::Threads)
