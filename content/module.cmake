target_link_libraries(app_content PUBLIC app_core app_audio engine_tween engine_ui engine_net engine_store engine_device engine_package engine_anim engine_render)

# The package info file class is a library of its own: the content tools use it without the
# rest of the app, and it is built once for both.
set(tobarin_ini_source ${CMAKE_SOURCE_DIR}/content/ini_file.cpp)
get_target_property(app_content_sources app_content SOURCES)
list(REMOVE_ITEM app_content_sources ${tobarin_ini_source})
set_target_properties(app_content PROPERTIES SOURCES "${app_content_sources}")
add_library(tobarin_ini STATIC ${tobarin_ini_source})
target_include_directories(tobarin_ini PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tobarin_ini PUBLIC engine_core)
tobarin_warnings(tobarin_ini)
target_link_libraries(app_content PUBLIC tobarin_ini)
