target_link_libraries(engine_render PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE PkgConfig::LIBPNG Threads::Threads)
if(TOBARIN_PLATFORM STREQUAL "desktop")
  # Fonts are found through fontconfig (desktop/font_files.cpp).
  target_link_libraries(engine_render PRIVATE PkgConfig::FONTCONFIG)
  # Whether the X display offers direct rendering (desktop/software_gl.cpp).
  if(NOT TARGET PkgConfig::X11)
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  endif()
  target_link_libraries(engine_render PRIVATE PkgConfig::X11)
endif()
# The blended fill loop is only vectorised at -O3.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/render/blend_fill.cpp PROPERTIES COMPILE_OPTIONS -O3)
target_link_libraries(engine_render PRIVATE libyuv::libyuv)
