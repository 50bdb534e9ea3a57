target_include_directories(window_video PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(window_video PRIVATE TOBARIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(window_video PRIVATE app_app)
