# How the browser build of the program is linked: zestrel.js + zestrel.wasm beside a data
# package of the web asset tree and the fonts, preloaded into the browser's file system.
set(ZESTREL_WEB_FONTS "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF" CACHE PATH
  "Folder of the Roboto faces packaged for the browser")
set(ZESTREL_WEB_STAGE ${PROJECT_BINARY_DIR}/web-files)
set_target_properties(zestrel PROPERTIES SUFFIX ".js"
  # Debian's Emscripten finds its JavaScript parser only there.
  CXX_LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs")
# The optimiser's smallest setting for the linked code: it comes after the compile's -Os.
set(ZESTREL_WEB_LINK_OPTIMISE -Oz CACHE STRING "Optimisation of the browser build's link (wasm-opt)")
target_link_options(zestrel PRIVATE
  ${ZESTREL_WEB_LINK_OPTIMISE}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_zestrel_back_key,_zestrel_page_invoke
  # SDL's sound starts its Web Audio context suspended and resumes it on the first gesture.
  # (from a file: the names start with "$", which no shell may see)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebLibraryFunctions.json"
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/engine/app/BrowserRuntime.js"
  "SHELL:--preload-file ${ZESTREL_WEB_STAGE}@/")
set_property(TARGET zestrel APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/engine/app/BrowserRuntime.js)

# The files the browser build reads: the packaged tree without the mobile sheets and
# pictures, the fonts and the application descriptor.
add_custom_target(web_files
  COMMAND ${ZESTREL_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web_files.py
          --packaged ${ZESTREL_PACKAGED_DIR} --fonts ${ZESTREL_WEB_FONTS}
          --descriptor ${PROJECT_BINARY_DIR}/application.xml --out ${ZESTREL_WEB_STAGE}
  DEPENDS assets
  COMMENT "Files of the browser build"
  VERBATIM)
add_dependencies(zestrel web_files)
