target_link_libraries(test_game PRIVATE app_games app_game app_device app_content app_core app_audio engine_ui engine_render
  engine_input engine_tween engine_anim engine_audio engine_automation engine_package engine_net engine_store
  engine_device)
add_dependencies(test_game content)
