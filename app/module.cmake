# app/ starts every module and registers every type, so it sees all of them.
target_link_libraries(app_app PUBLIC engine)
# ...and every app folder (app_app is made last, so they all exist by now).
foreach(folder ${TOBARIN_APP_DIRS})
  if(NOT folder STREQUAL "app" AND TARGET app_${folder})
    target_link_libraries(app_app PUBLIC app_${folder})
  endif()
endforeach()
if(TARGET app_games)
  target_link_libraries(app_app PUBLIC app_games)
endif()
if(TOBARIN_PLATFORM STREQUAL "desktop")
  # The app service folded into the program (the same server as tobarin-serve).
  target_link_libraries(app_app PRIVATE tobarin_serve_lib)
endif()
# The command line and the settings files (header-only).
target_link_libraries(app_app PRIVATE CLI11::CLI11)
