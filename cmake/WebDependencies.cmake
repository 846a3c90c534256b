# The browser build links the libraries scripts/web-libs built with Emscripten, under
# ZESTREL_WEB_PREFIX, by the same target names the desktop build gets from pkg-config.
set(ZESTREL_WEB_PREFIX "" CACHE PATH "Install prefix of the Emscripten-built libraries")
# One exception model for every object linked, the libraries' too (scripts/web builds them
# with this flag). Wasm exceptions cost nothing until one is thrown; Emscripten's JavaScript
# ones route every call that may throw through a JavaScript wrapper, which made the code
# far larger and slower.
set(ZESTREL_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "Exception model flag of the browser build")
add_compile_options(${ZESTREL_WEB_EXCEPTIONS})
add_link_options(${ZESTREL_WEB_EXCEPTIONS})
# libc++'s leaner std::function: a static table of plain functions for each stored callable,
# where the default makes a class with a virtual table and type information for each. Every
# object of ours shares it (the libraries pass no std::function); it saved 235 KB of code.
add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION)
# Our own code compiles to bitcode and is optimised as one at the link, so that what no path
# of the browser build reaches goes, and helpers used once fold into their caller. The link
# takes no -flto: Emscripten's system libraries stay the prebuilt ones.
add_compile_options(-flto)
if(NOT EXISTS "${ZESTREL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ZESTREL_WEB_PREFIX (\"${ZESTREL_WEB_PREFIX}\") holds no libSDL2.a: run scripts/web")
endif()

function(zestrel_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libraries)
  foreach(name ${ARGN})
    list(APPEND libraries "${ZESTREL_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ZESTREL_WEB_PREFIX}/include;${ZESTREL_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

zestrel_web_library(PkgConfig::SDL2 SDL2)
zestrel_web_library(PkgConfig::SDL2_IMAGE SDL2_image png16 z)
zestrel_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype z)
zestrel_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
zestrel_web_library(PkgConfig::PUGIXML pugixml)
zestrel_web_library(PkgConfig::LIBZIP zip z)
zestrel_web_library(PkgConfig::LIBZSTD zstd)
# Header-only, from Debian's package; copied so that no host include folder is searched.
find_path(ZESTREL_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${ZESTREL_NLOHMANN_DIR}/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_BINARY_DIR}/web-include")
