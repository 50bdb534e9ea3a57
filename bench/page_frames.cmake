target_include_directories(page_frames PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(page_frames PRIVATE TOBARIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(page_frames PRIVATE app_app nlohmann_json::nlohmann_json)
