# FFmpeg is linked here only: programs load this module when they first decode.
target_link_libraries(engine_media PRIVATE PkgConfig::FFMPEG)
set_target_properties(engine_media PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  POSITION_INDEPENDENT_CODE ON)
if(NOT TOBARIN_SHARED_LIBS)
  # Beside the programs, as the engine libraries are in a shared build.
  set_target_properties(engine_media PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
