# app/ starts every module and registers every type, so it sees all of them.
target_link_libraries(app_app PUBLIC engine)
if(TARGET app_audio)
  target_link_libraries(app_app PUBLIC app_audio)
endif()
if(TARGET app_video)
  target_link_libraries(app_app PUBLIC app_video)
endif()
