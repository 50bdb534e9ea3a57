# The thirteenth-game test: a copy of the tree gets volume 13 from scripts/new-game and is built
# once (a ctest fixture, label new_game: the normal build only, see scripts/test); the tests
# check what changed and play the volume from the copy's shelf. Links nothing of the program.
target_link_libraries(test_new_game PRIVATE nlohmann_json::nlohmann_json)
set(new_game_copy ${CMAKE_BINARY_DIR}/new-game-copy)
target_compile_definitions(test_new_game PRIVATE TOBARIN_NEW_GAME_COPY="${new_game_copy}")
add_test(NAME new_game_copy_built
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/build_copy.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${new_game_copy})
add_test(NAME new_game_copy_removed COMMAND ${CMAKE_COMMAND} -E rm -rf ${new_game_copy})
set_tests_properties(new_game_copy_built PROPERTIES FIXTURES_SETUP new_game_copy LABELS new_game TIMEOUT 2400)
set_tests_properties(new_game_copy_removed PROPERTIES FIXTURES_CLEANUP new_game_copy LABELS new_game)
set(test_properties FIXTURES_REQUIRED new_game_copy)
