# Only the parser and the default folders: the rest of app/ starts every module.
target_sources(test_app PRIVATE ${CMAKE_SOURCE_DIR}/app/options.cpp ${CMAKE_SOURCE_DIR}/app/paths.cpp)
target_link_libraries(test_app PRIVATE engine_core)
