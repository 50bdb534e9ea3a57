target_link_libraries(test_pack PRIVATE tobarin_pack_lib engine_anim engine_render engine_package engine_audio engine_core PkgConfig::FFMPEG)
add_dependencies(test_pack tobarin-pack)
# Checks the content of this build as well.
add_dependencies(test_pack content)
