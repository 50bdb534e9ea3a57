# Only the parser: the rest of app/ starts every module.
target_sources(test_cli PRIVATE ${CMAKE_SOURCE_DIR}/app/options.cpp)
target_link_libraries(test_cli PRIVATE engine_core)
