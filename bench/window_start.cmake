target_include_directories(window_start PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(window_start PRIVATE TOBARIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
