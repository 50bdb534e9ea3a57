target_link_libraries(engine_core PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
# The browser build hashes with the built-in SHA-256 (web/), the desktop with OpenSSL's.
if(TOBARIN_PLATFORM STREQUAL "desktop")
  target_link_libraries(engine_core PUBLIC PkgConfig::LIBCRYPTO)
endif()
