target_link_libraries(engine_net PUBLIC Threads::Threads)
# The browser's transfers go through its fetch (web/), the desktop's through libcurl.
if(TOBARIN_PLATFORM STREQUAL "desktop")
  target_link_libraries(engine_net PRIVATE PkgConfig::CURL)
endif()
