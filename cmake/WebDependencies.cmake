# The browser build's libraries: static, threaded, built by scripts/web-deps into its cache
# (TOBARIN_WEB_DEPS, the cache's prefix). They get the target names the desktop's
# Dependencies.cmake gives Debian's libraries, so the modules link the same names.
set(TOBARIN_WEB_DEPS "$ENV{TOBARIN_WEB_CACHE}/prefix" CACHE PATH "Prefix of the libraries scripts/web-deps built")
if(NOT EXISTS ${TOBARIN_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${TOBARIN_WEB_DEPS}: run scripts/web-deps (scripts/web-build does)")
endif()

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

# name: imported target; LIBS: archives in the prefix's lib/; INCLUDES: folders below include/.
function(tobarin_web_library name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;DEPENDS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes ${TOBARIN_WEB_DEPS}/include)
  foreach(i ${arg_INCLUDES})
    list(APPEND includes ${TOBARIN_WEB_DEPS}/include/${i})
  endforeach()
  set(libs "")
  foreach(l ${arg_LIBS})
    if(NOT EXISTS ${TOBARIN_WEB_DEPS}/lib/lib${l}.a)
      message(FATAL_ERROR "${TOBARIN_WEB_DEPS}/lib/lib${l}.a is missing: run scripts/web-deps")
    endif()
    list(APPEND libs ${TOBARIN_WEB_DEPS}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${arg_DEPENDS}")
endfunction()

tobarin_web_library(tobarin_web_zlib LIBS z)
tobarin_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2 DEPENDS Threads::Threads)
tobarin_web_library(PkgConfig::LIBPNG LIBS png16 DEPENDS tobarin_web_zlib)
tobarin_web_library(tobarin_web_freetype LIBS freetype INCLUDES freetype2 DEPENDS tobarin_web_zlib)
tobarin_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf INCLUDES SDL2 DEPENDS PkgConfig::SDL2 tobarin_web_freetype)
tobarin_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image INCLUDES SDL2 DEPENDS PkgConfig::SDL2 PkgConfig::LIBPNG)
tobarin_web_library(libyuv::libyuv LIBS yuv)
tobarin_web_library(PkgConfig::LIBZIP LIBS zip DEPENDS tobarin_web_zlib)
tobarin_web_library(PkgConfig::FFMPEG LIBS avformat avcodec swscale swresample avutil DEPENDS Threads::Threads)
# Header-only: the copies scripts/web-deps puts in the prefix (the desktop's own would bring
# the system's C headers along).
tobarin_web_library(nlohmann_json::nlohmann_json)
tobarin_web_library(CLI11::CLI11)
