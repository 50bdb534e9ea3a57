# Each folder engine/<m> with sources becomes the library engine_<m> (shared by default, see below).
# engine/<m>/module.cmake (optional) adds its links; every module links engine_core
# (engine_core itself links the base libraries).
# Folders in TOBARIN_LOADED_ENGINE_MODULES become modules loaded at run time (dlopen) instead:
# linked to no program and linking no engine library, only what their module.cmake adds.
# The browser has no dlopen: there they are object libraries the program links whole (their
# start-up hands their functions over) instead.
if(TOBARIN_PLATFORM STREQUAL "web")
  set(TOBARIN_LOADED_ENGINE_MODULES "")
  set(TOBARIN_LINKED_ENGINE_MODULES media)
else()
  set(TOBARIN_LOADED_ENGINE_MODULES media)
  set(TOBARIN_LINKED_ENGINE_MODULES "")
endif()
set(TOBARIN_APP_DIRS core content shell audio video game games letters device app)

# Shared by default: the app, the tools and the 25 test programs then load one copy of the
# engine and the app instead of linking each its own.
option(TOBARIN_SHARED_LIBS "Build the engine and app libraries as shared libraries" ON)
if(TOBARIN_SHARED_LIBS)
  set(TOBARIN_LIBRARY_KIND SHARED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Calls inside one library stay direct and inlinable, as in a static build.
  add_compile_options(-fno-semantic-interposition)
else()
  set(TOBARIN_LIBRARY_KIND STATIC)
endif()

# Platform code of a module lives in its own folders: <module>/web/ builds only for the
# browser (TOBARIN_PLATFORM web), <module>/desktop/ for the desktop.
if(TOBARIN_PLATFORM STREQUAL "web")
  set(TOBARIN_OTHER_PLATFORM desktop)
else()
  set(TOBARIN_OTHER_PLATFORM web)
endif()
macro(tobarin_drop_other_platform srcs)
  list(FILTER ${srcs} EXCLUDE REGEX "/${TOBARIN_OTHER_PLATFORM}/[^/]*$")
endmacro()

function(tobarin_engine_modules)
  add_library(engine INTERFACE)
  file(GLOB module_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/engine/*)
  list(SORT module_dirs)
  set(modules "")
  foreach(dir ${module_dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(m ${dir} NAME)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    tobarin_drop_other_platform(srcs)
    if(NOT srcs)
      continue()
    endif()
    if(m IN_LIST TOBARIN_LOADED_ENGINE_MODULES)
      add_library(engine_${m} MODULE ${srcs})
      target_include_directories(engine_${m} PRIVATE ${CMAKE_SOURCE_DIR})
      tobarin_warnings(engine_${m})
      include(${dir}/module.cmake)
      continue()
    endif()
    if(m IN_LIST TOBARIN_LINKED_ENGINE_MODULES)
      add_library(engine_${m} OBJECT ${srcs})
      target_include_directories(engine_${m} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(engine_${m} PRIVATE engine_core)
      tobarin_warnings(engine_${m})
      include(${dir}/module.cmake)
      continue()
    endif()
    add_library(engine_${m} ${TOBARIN_LIBRARY_KIND} ${srcs})
    target_include_directories(engine_${m} PUBLIC ${CMAKE_SOURCE_DIR})
    tobarin_warnings(engine_${m})
    if(NOT m STREQUAL "core")
      target_link_libraries(engine_${m} PUBLIC engine_core)
    elseif(TOBARIN_PRECOMPILED_HEADERS)
      # Most of a file's compile time in the browser build is spent reading these headers: each
      # library reads them once, into its precompiled header.
      target_precompile_headers(engine_core PUBLIC <nlohmann/json.hpp> <string> <vector> <memory>
        <functional> <map> <unordered_map> <filesystem> <algorithm> <optional>)
    endif()
    if(EXISTS ${dir}/module.cmake)
      include(${dir}/module.cmake)
    endif()
    target_link_libraries(engine INTERFACE engine_${m})
    list(APPEND modules ${m})
  endforeach()
  set(TOBARIN_ENGINE_MODULES ${modules} PARENT_SCOPE)
endfunction()

# Each app folder <d> with sources becomes the library app_<d>, linking engine_core;
# <d>/module.cmake (optional) adds further links (engine modules, other app folders).
# `app` gathers them all.
function(tobarin_app_library)
  add_library(app INTERFACE)
  foreach(d ${TOBARIN_APP_DIRS})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
    tobarin_drop_other_platform(srcs)
    if(NOT srcs)
      continue()
    endif()
    add_library(app_${d} ${TOBARIN_LIBRARY_KIND} ${srcs})
    target_include_directories(app_${d} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(app_${d} PUBLIC engine_core)
    tobarin_warnings(app_${d})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${d}/module.cmake)
      include(${CMAKE_SOURCE_DIR}/${d}/module.cmake)
    endif()
    target_link_libraries(app INTERFACE app_${d})
  endforeach()
  target_link_libraries(app INTERFACE engine)
endfunction()
