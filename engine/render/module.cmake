target_link_libraries(engine_render PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE PkgConfig::LIBPNG Threads::Threads)
if(TOBARIN_PLATFORM STREQUAL "desktop")
  # Fonts are found through fontconfig (desktop/font_files.cpp).
  target_link_libraries(engine_render PRIVATE PkgConfig::FONTCONFIG)
endif()
# The blended fill loop is only vectorised at -O3.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/render/blend_fill.cpp PROPERTIES COMPILE_OPTIONS -O3)
target_link_libraries(engine_render PRIVATE libyuv::libyuv)
