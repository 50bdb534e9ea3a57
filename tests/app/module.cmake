# app/ itself: the parser, the default folders and the registration of every module's types.
target_link_libraries(test_app PRIVATE app)
