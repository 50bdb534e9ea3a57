target_link_libraries(test_assets PRIVATE app engine)
# Loads what the content build made.
add_dependencies(test_assets content)
