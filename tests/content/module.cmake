if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
target_link_libraries(test_content PRIVATE app_content tobarin_serve_lib tobarin_pack_lib PkgConfig::HTTPLIB)
# Until the shelf's item is in the tree, the tests bring a small one of their own.
if(NOT EXISTS ${CMAKE_SOURCE_DIR}/content/BookState_Controller.cpp)
  target_sources(test_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/stand_in/book_item_stand_in.cpp)
endif()
