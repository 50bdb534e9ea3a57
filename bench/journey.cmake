target_include_directories(journey PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(journey PRIVATE TOBARIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(journey PRIVATE nlohmann_json::nlohmann_json)
