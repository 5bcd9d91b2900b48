# What `cmake --install` puts under the prefix (layout in InstallLayout.cmake), and the Debian package
# CPack makes of the same files:
#   cmake --install build/release --prefix ~/.local --strip     (or ./dev install PREFIX)
#   cd build/release && cpack -G DEB                            (or ./dev package)
install(TARGETS truckyard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The game's data: what it loads at run time, not the generators' inputs (trucks.json) or notes. Scenes,
# templates and sprites go as one pack each (tools/assetpack), read in place of the folders.
install(FILES ${PROJECT_BINARY_DIR}/asset_packs/scenes.pack ${PROJECT_BINARY_DIR}/asset_packs/templates.pack
              ${PROJECT_BINARY_DIR}/asset_packs/sprites.pack DESTINATION ${TY_DATA_DIR})
# The voice clips go as a pack per language (tools/assetpack), the other sounds as files.
install(DIRECTORY assets/audio DESTINATION ${TY_DATA_DIR} FILES_MATCHING PATTERN "*.ogg" PATTERN "*.opus" PATTERN "*.wav"
        PATTERN "voice" EXCLUDE)
get_property(TY_VOICE_PACKS GLOBAL PROPERTY TY_VOICE_PACKS)
install(FILES ${TY_VOICE_PACKS} DESTINATION ${TY_DATA_DIR}/audio/voice)
install(FILES assets/settings.json DESTINATION ${TY_DATA_DIR})
# Catalogues of the other languages, and the table of spoken cues (their clips are under audio/voice/).
install(DIRECTORY assets/locale DESTINATION ${TY_DATA_DIR} FILES_MATCHING PATTERN "*.po")
install(FILES assets/voice/lines.txt DESTINATION ${TY_DATA_DIR}/voice)
# The cross-promotion feeds and pictures that ship with the game (shown until a download succeeds).
install(DIRECTORY assets/feeds DESTINATION ${TY_DATA_DIR})

# The desktop: menu entry, icons (drawn by tools/artgen) and the software-centre description.
install(FILES packaging/${TY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(packaging/${TY_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${TY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${TY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME truckyard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Truckyard")
set(CPACK_PACKAGE_CONTACT "Truckyard developers <developers@truckyard.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's monster truck game: build, wash, fuel and race")
set(CPACK_PACKAGE_DESCRIPTION "A child picks one of twenty monster trucks and a track, builds the truck in a
garage by dragging its parts onto their outlines, washes it with soap, sponge and water, fills its tank
and races it through a side-scrolling physics level, crushing cars and collecting coins that buy new
tracks. Made for touch screens; plays with a mouse and the keyboard too.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# dpkg-shlibdeps finds the library packages (SDL2, Box2D, libcurl, ...); the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binary's packed relocations need glibc 2.36 (GLIBC_ABI_DT_RELR), a version without symbols, which
# dpkg-shlibdeps does not count; libcurl and SDL_mixer are opened at run time
# (platform/core/late_library.h), which it cannot see either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, libc6 (>= 2.36), libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
