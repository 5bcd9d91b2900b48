# Where an installed game keeps its parts (GNUInstallDirs under the prefix):
#   bin/truckyard, share/truckyard/ (scenes, templates, sprites, audio, settings.json),
#   share/applications/, share/icons/hicolor/, share/metainfo/.
# The game finds its data from its own binary through the relative path between the two, so an install
# under any prefix (cmake --install --prefix, the Debian package's /usr) runs wherever it is started from.
include(GNUInstallDirs)
set(TY_APP_ID "com.truckyard.game") # settings.json "packageId": desktop entry, icon and metainfo names
set(TY_DATA_DIR "${CMAKE_INSTALL_DATADIR}/truckyard")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must be relative to the prefix")
endif()
file(RELATIVE_PATH TY_ASSETS_FROM_BINDIR "/${CMAKE_INSTALL_BINDIR}" "/${TY_DATA_DIR}")
