# Runs the program itself; links nothing of it. Xlib sends the window manager's close request.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(test_desktop PRIVATE PkgConfig::X11)
