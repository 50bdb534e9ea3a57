# `cmake --install` lays the program out as a Debian package does (FHS), and CPack makes the
# two packages: `tobarin` (the program and its private libraries) and `tobarin-data` (the
# app data and the twelve volumes it serves itself).
include(GNUInstallDirs)

set(TOBARIN_APP_ID kr.tobarin.Hangul)
set(TOBARIN_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/tobarin)
set(TOBARIN_DATADIR ${CMAKE_INSTALL_DATADIR}/tobarin)

# The program finds its libraries beside itself wherever the prefix is; the libraries find
# each other in their own folder.
set_target_properties(tobarin PROPERTIES INSTALL_RPATH "$ORIGIN/../${TOBARIN_PRIVATE_LIBDIR}")
install(TARGETS tobarin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)

if(TOBARIN_SHARED_LIBS)
  set(tobarin_private_libraries "")
  foreach(m ${TOBARIN_ENGINE_MODULES})
    list(APPEND tobarin_private_libraries engine_${m})
  endforeach()
  foreach(d ${TOBARIN_APP_DIRS})
    if(TARGET app_${d})
      list(APPEND tobarin_private_libraries app_${d})
    endif()
  endforeach()
  set_target_properties(${tobarin_private_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${tobarin_private_libraries} LIBRARY DESTINATION ${TOBARIN_PRIVATE_LIBDIR} COMPONENT program)
endif()
# The media module is loaded from beside the engine libraries (or the program in a static build).
foreach(m ${TOBARIN_LOADED_ENGINE_MODULES})
  install(TARGETS engine_${m} LIBRARY DESTINATION ${TOBARIN_PRIVATE_LIBDIR} COMPONENT program)
endforeach()

# Content: what the content build made, as the build tree has it (appdata/, content-server/).
install(DIRECTORY ${CMAKE_BINARY_DIR}/appdata/ DESTINATION ${TOBARIN_DATADIR}/appdata COMPONENT data)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content-server/ DESTINATION ${TOBARIN_DATADIR}/content-server COMPONENT data)

# Desktop integration.
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${TOBARIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
configure_file(${packaging}/${TOBARIN_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${TOBARIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TOBARIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
foreach(size 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/appdata/Icon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TOBARIN_APP_ID}.png
          COMPONENT program)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/appdata/Icon/tobarin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TOBARIN_APP_ID}.svg COMPONENT program)
# Man pages go compressed, as Debian keeps them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/tobarin.6.gz
                   COMMAND gzip -9n -c ${packaging}/tobarin.6 > ${CMAKE_BINARY_DIR}/packaging/tobarin.6.gz
                   DEPENDS ${packaging}/tobarin.6 VERBATIM)
add_custom_target(man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/tobarin.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tobarin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
install(FILES ${packaging}/tobarin.conf DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT program)

# Packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tobarin <packages@tobarin.kr>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tobarin)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME tobarin-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "Korean alphabet for young children (content)
 The app data of tobarin and its twelve volumes, which the program installs from this copy.")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Korean alphabet for young children, with twelve picture-book games
 A touch-screen program that teaches the Korean alphabet alongside a printed series of
 twelve volumes. Every volume comes in tobarin-data and installs from the local copy.")
# Line tables stay in the build tree.
set(CPACK_STRIP_FILES ON)
# The libraries of the system (SDL2, FFmpeg, curl, ...) come from dpkg-shlibdeps; ours are private.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "tobarin-data (= ${PROJECT_VERSION}), fonts-nanum, fonts-noto-color-emoji")
include(CPack)
