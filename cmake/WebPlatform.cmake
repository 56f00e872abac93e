# The web build's libraries: WebAssembly archives that scripts/web-libs.sh built from Debian's
# source packages into FI_WEB_LIBS (lib/, include/). They stand in for the targets the desktop
# build finds with pkg-config, under the same names, so the layers link them unchanged.
# Every archive is linked by its path: a -l for an SDL library would make emcc fetch a port.
set(FI_WEB_LIBS "" CACHE PATH "Folder of the web build's libraries (scripts/web-libs.sh prints it)")
if(NOT EXISTS "${FI_WEB_LIBS}/stamp")
  message(FATAL_ERROR "FI_WEB_LIBS='${FI_WEB_LIBS}' holds no libraries: run scripts/web.sh, which builds them")
endif()

set(lib "${FI_WEB_LIBS}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${FI_WEB_LIBS}/include/SDL2" "${FI_WEB_LIBS}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${lib}/libSDL2_ttf.a" "${lib}/libSDL2_image.a" "${lib}/libSDL2_mixer.a" "${lib}/libSDL2.a"
  "${lib}/libharfbuzz.a" "${lib}/libfreetype.a" "${lib}/libpng16.a" "${lib}/libz.a")
# SDL's web code calls two of emscripten's JavaScript helpers, which a link includes only when
# asked: the one that resumes the page's sound on the first touch (browsers hold sound until
# then), and the one that calls back into the game.
# The names start with '$', which make would take for its own: emcc reads them from a file.
set(fi_sdl_js_helpers "${CMAKE_BINARY_DIR}/sdl-js-helpers.json")
file(WRITE "${fi_sdl_js_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(PkgConfig::SDL2 INTERFACE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${fi_sdl_js_helpers}")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${FI_WEB_LIBS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${lib}/libsqlite3.a")

# Header-only: a copy of the system's headers in the build tree, since the system's /usr/include
# must never be on an emcc command line (its C library headers would shadow the web's own).
file(COPY /usr/include/nlohmann DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/web-include")

add_library(Threads::Threads INTERFACE IMPORTED)

# The game throws and catches (the JSON reader, the script parser): exceptions on throughout.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the page finds its files: the data file preloads them at these paths.
set(FI_ASSET_DIR "/assets" CACHE PATH "Game asset folder" FORCE)
set(FI_FONT_TEXT "/fonts/text.ttf" CACHE FILEPATH "Text font" FORCE)
set(FI_FONT_EMOJI "/fonts/emoji.ttf" CACHE FILEPATH "Emoji font" FORCE)
# The asset folder the build reads (the binding generator runs on it at build time).
set(FI_SOURCE_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")
