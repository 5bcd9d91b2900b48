# Playtests as CTest tests, one line each:
#
#   ty_playtest(playtest_flow_buy_lock SCRIPT buy_lock.play SCENE MainMenu)
#   ty_playtest(playtest_flow_buy_lock_restart SCRIPT buy_lock_restart.play SCENE Selection
#               AFTER playtest_flow_buy_lock)
#   ty_playtest(playtest_kit_drag SCRIPT drag.play SCENE KitDrag PROGRAM truckyard_probe
#               ASSETS ${PROJECT_SOURCE_DIR}/tests/probe/assets)
#
# The test runs PROGRAM (default: the game, truckyard) headless on SCRIPT (relative to the calling
# folder), starting at SCENE (default: the first scene of the build), on a preferences store of its own
# that a setup test NAME_fresh empties first. Screenshots named in the script land in the calling
# folder's build folder.
#   AFTER other     run after the playtest `other`, on the store it left (no fresh store): what a restart
#                   must find
#   ASSETS folder   the asset folder ($TRUCKYARD_ASSETS), e.g. the probe scenes of truckyard_probe
#   WINDOW WxH      a smaller window keeps the software renderer quick; layouts match on height
#   TIMEOUT s, LABELS l...   CTest properties (labels race and per_truck are skipped under the sanitizers)
#   ARGS flag...    more flags for the program
#   FOLDER sub      run in this subfolder of the build folder (screenshots land there): runs of one script
#                   side by side keep their pictures apart
#   SERVE folder    run it while the loopback test server serves the folder at /files/ (platform/net);
#                   "@SERVER@" in ARGS is the server's address:
#                     SERVE ${PROJECT_SOURCE_DIR}/tests/fixtures/net
#                     ARGS --setting feeds.moreGames=@SERVER@/files/feed.xml
function(ty_playtest name)
  cmake_parse_arguments(P "" "SCRIPT;SCENE;PROGRAM;ASSETS;WINDOW;AFTER;TIMEOUT;SERVE;FOLDER" "LABELS;ARGS" ${ARGN})
  if(NOT P_SCRIPT)
    message(FATAL_ERROR "ty_playtest(${name}): SCRIPT is required")
  endif()
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ty_playtest(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT P_PROGRAM)
    set(P_PROGRAM truckyard)
  endif()
  cmake_path(ABSOLUTE_PATH P_SCRIPT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})

  if(P_AFTER)
    get_property(store GLOBAL PROPERTY ty_playtest_store_${P_AFTER})
    if(NOT store)
      message(FATAL_ERROR "ty_playtest(${name}): AFTER ${P_AFTER}: no such playtest (declare it first)")
    endif()
    set(needs ${P_AFTER}_done)
  else()
    set(store ${CMAKE_CURRENT_BINARY_DIR}/stores/${name}.sqlite)
    # The store, its SQLite companions and the journal of writes that waited for the file: a journal left by
    # an earlier run would be replayed into the fresh store.
    add_test(NAME ${name}_fresh COMMAND ${CMAKE_COMMAND} -E rm -f ${store} ${store}-wal ${store}-shm ${store}.pending
                                        ${store}.pending-wal ${store}.pending-shm ${store}.pending-journal)
    set_tests_properties(${name}_fresh PROPERTIES FIXTURES_SETUP ${name}_store)
    set(needs ${name}_store)
  endif()
  set_property(GLOBAL PROPERTY ty_playtest_store_${name} ${store})

  set(command $<TARGET_FILE:${P_PROGRAM}> --play ${P_SCRIPT} --prefs ${store})
  if(P_SCENE)
    list(APPEND command --scene ${P_SCENE})
  endif()
  if(P_WINDOW)
    list(APPEND command --window ${P_WINDOW})
  endif()
  list(APPEND command ${P_ARGS})
  if(P_SERVE)
    list(PREPEND command $<TARGET_FILE:test_http_server> ${P_SERVE})
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR})
  if(P_FOLDER)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${P_FOLDER})
    file(MAKE_DIRECTORY ${folder})
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${folder})

  set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(P_ASSETS)
    list(APPEND environment "TRUCKYARD_ASSETS=${P_ASSETS}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED ${needs}
                                          FIXTURES_SETUP ${name}_done)
  if(P_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${P_TIMEOUT})
  endif()
  if(P_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${P_LABELS}")
  endif()
endfunction()
