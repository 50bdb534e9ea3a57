# The browser build's program: tobarin.html (the page, from web/shell.html and web/pre.js),
# tobarin.js (the loader), tobarin.wasm and tobarin.worker.js (the threads' loader) in bin/;
# scripts/web-build lays them out in the site with the data file, the manifest and the icons.
set_target_properties(tobarin PROPERTIES SUFFIX ".html")
set(tobarin_page_files ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js
  ${CMAKE_SOURCE_DIR}/web/library_funcs.json)
set_property(TARGET tobarin APPEND PROPERTY LINK_DEPENDS ${tobarin_page_files})
target_link_options(tobarin PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  # Workers made before main(): a thread asked for beyond them only starts once the main thread
  # yields to the browser, so the pool covers every thread the program starts (the shared
  # workers, the picture decoders, the video decoder and its sound, the network's).
  -sPTHREAD_POOL_SIZE=12
  # 128 MB at the start, growing as scenes need (a volume's pictures decode to some 280 MB).
  -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
  # The page keeps running after main() returns (the browser runs the frames).
  -sEXIT_RUNTIME=0
  # Transfers through the browser's fetch; the data folder kept in IndexedDB.
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web,worker
  # Debian has no htmlmin for the page.
  -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_tobarin_automation
  # What SDL's browser sound calls in the page (emscripten's own SDL port asks for the same);
  # from a file, as the names start with a $.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,callMain,FS,UTF8ToString
)
