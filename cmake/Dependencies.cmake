# Every library comes from the system (Debian 12 packages); nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED CONFIG)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd) # the asset packs and the raster cache
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg) # tools/soundgen writes Ogg
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus opusfile ogg) # tools/voicegen writes the voice as Opus
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp) # the feed pictures that ship with the game
if(TY_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TY_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
