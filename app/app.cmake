# The game's executable and the library it is made of (so tests can drive the playtest runner).
add_library(ty_app STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/asset_root.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/modules.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/real_time.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/playtest/script.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/playtest/runner.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/playtest/runner_gestures.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/playtest/runner_checks.cpp)
target_link_libraries(ty_app PUBLIC ty_options ty_core ty_reflect ty_scene ty_prefs ty_render ty_input ty_ui
                                     ty_audio ty_voice ty_inspector ty_anim ty_device ty_routine ty_tween ty_physics ty_ads
                                     ty_services_ads ty_services_common ty_kit_scenes ty_kit_dressup ty_kit_assembly ty_kit_tools ty_kit_cleaning ty_flow ty_garage ty_driving ty_physics_demo ty_anim_demo
                                     ty_net)

target_compile_definitions(ty_app PRIVATE TY_VERSION="${PROJECT_VERSION}"
                                          TY_ASSETS_FROM_BINDIR="${TY_ASSETS_FROM_BINDIR}")

add_executable(truckyard ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(truckyard PRIVATE ty_app)

ty_test(playtest_script_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/playtest/script_test.cpp DEPS ty_app)
ty_test(asset_root_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/asset_root_test.cpp DEPS ty_app)
ty_test(real_time_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/real_time_test.cpp DEPS ty_app)
ty_test(resize_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resize_test.cpp DEPS ty_app)
ty_test(playtest_runner_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/playtest/runner_test.cpp DEPS ty_app)
ty_test(app_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app_test.cpp DEPS ty_app ty_net_test_server)

# A $DISPLAY whose server is gone is no display: the game says so, points at --headless and exits with 1,
# not an invisible window.
add_test(NAME app_stale_display_is_no_display
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/no_display_test.sh $<TARGET_FILE:truckyard>)
set_tests_properties(app_stale_display_is_no_display PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
# SIGTERM ends a long run at the next frame.
add_test(NAME app_sigterm_ends_a_long_run
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/stop_signal_test.sh $<TARGET_FILE:truckyard>)
set_tests_properties(app_sigterm_ends_a_long_run PROPERTIES TIMEOUT 120)
