target_include_directories(video_frame PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(video_frame PRIVATE TOBARIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(video_frame PRIVATE app_app)
