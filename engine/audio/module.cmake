target_link_libraries(engine_audio PRIVATE PkgConfig::SDL2 Threads::Threads)
if(TOBARIN_PLATFORM STREQUAL "desktop")
  # The media module (FFmpeg) is loaded at run time; whoever links engine_audio gets it built.
  target_link_libraries(engine_audio PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(engine_audio engine_media)
  target_compile_definitions(engine_audio PRIVATE TOBARIN_MEDIA_MODULE_DIR="$<TARGET_FILE_DIR:engine_media>"
    TOBARIN_MEDIA_MODULE_NAME="$<TARGET_FILE_NAME:engine_media>")
endif()
