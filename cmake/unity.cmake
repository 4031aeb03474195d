# Unity builds. The asan, release and web presets set CMAKE_UNITY_BUILD, which compiles each target's
# sources in batches of CMAKE_UNITY_BUILD_BATCH_SIZE files, every batch one translation unit: the
# heavy headers (nlohmann-json, gtest) are read and their templates generated once a batch instead of
# once a file, which is most of the test command's build time. The `default` and `debug` presets
# compile every file on its own, so a source that leans on an include of its batch neighbour still
# fails to build there.
#
# In one translation unit the file-local names of a batch meet: two sources with their own
# `namespace { ... State() }` no longer compile. The sources below keep such names (the engine's
# usual `State()`, `Registry()`, `current`, `instance`, and a few helpers and constants), so they are
# compiled alone. Every source of such a group is listed, not all but one, so that a new source may use
# one of these names again. A new clash shows as "redefinition of ... {anonymous}::X": rename the new
# file's name or list the file here.
set(VELMORA_UNITY_ALONE
  # State()
  src/platform/app/application.cpp
  src/platform/app/screen.cpp
  src/platform/log/log.cpp
  src/platform/scene/scene_manager.cpp
  src/platform/time/time.cpp
  # Registry() (object.cpp names its own registry type)
  src/platform/physics/collider.cpp
  src/platform/scene/object.cpp
  src/platform/scene/object_template.cpp
  src/platform/ui/canvas.cpp
  # current, instance
  src/platform/app/engine.cpp
  src/platform/render/graphics_device.cpp
  src/platform/ui/event_system.cpp
  src/platform/render/renderer.cpp
  src/platform/ui/ui_system.cpp
  # SERVICE
  src/platform/services/local_app_analytics_service.cpp
  src/platform/services/local_game_analytics_service.cpp
  # Exists()
  src/platform/store/move_aside.cpp
  src/platform/store/open_store.cpp
  # class Reader
  src/platform/render/program_cache.cpp
  src/platform/text/culture.cpp
  src/platform/store/web_store_backend.cpp
  # stb's implementations, compiled under macros of their own that must not reach other sources
  src/platform/render/image_file.cpp
  src/platform/ui/font.cpp
  # Loaded(), FILE_NAME, ValidLevel()
  src/data/furniture_data.cpp
  src/data/idle_screen_data.cpp
  src/data/minigame_data.cpp
  # Services()
  src/services/analytics_events.cpp
  src/services/remote_values.cpp
  src/services/rewarded_ads.cpp
  src/services/sdk_manager.cpp
  # tests: Show(), calls, FRAME, AREA, and a Bounds() that another test's `using namespace Platform`
  # makes ambiguous with Platform::Bounds
  src/platform/math/math_test.cpp
  src/platform/physics/collider_test.cpp
  src/platform/scene/hook_list_test.cpp
  src/platform/scene/lifecycle_test.cpp
  src/platform/services/local_remote_config_service_test.cpp
  src/platform/services/local_rewarded_ad_service_test.cpp
  src/platform/ui/slider_test.cpp
  src/platform/ui/text_layout_test.cpp
  src/platform/ui/ui_image_test.cpp
  # the game's tests: FRAME
  src/furniture/spawned_furniture_manager_test.cpp
  src/minigames/framework/camera_system_test.cpp
  src/minigames/framework/money_sprite_test.cpp
  src/needs/needs_manager_test.cpp
  src/services/sdk_manager_test.cpp
  src/ui/earning_money_ui_test.cpp
  src/ui/level_ui_element_test.cpp
  src/ui/player_money_ui_element_test.cpp
  src/util/text_popup_test.cpp
  # START, OVERLAY, POPUP, IDLE_GROUP
  src/content/furniture_models_test.cpp
  src/ui/revenue_level_bar_ui_test.cpp
  tests/scenarios/home_furniture_scenario_test.cpp
  tests/scenarios/idle_minigame_scenario_test.cpp
  tests/scenarios/idle_progression_scenario_test.cpp
  tests/scenarios/idle_session_test.cpp
  tests/scenarios/offline_absence_scenario_test.cpp
  tests/scenarios/offline_popup_scenario_test.cpp
  tests/scenarios/saved_game_restart_test.cpp
  # Piece(), StubMinigame, ExpectNear(), a GradedMinigame of its own beside the test support's
  src/data/furniture_data_test.cpp
  src/progression/player_stats_furniture_test.cpp
  src/ui/checklist_ui_test.cpp
  src/ui/needs_ui_handler_test.cpp
  src/minigames/framework/win_lose_ui_test.cpp
  src/minigames/framework/minigame_test.cpp
  # a Quest() that hides the type Quest from the sources after it
  src/quests/quest_data_test.cpp)
list(TRANSFORM VELMORA_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${VELMORA_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Whole targets compiled file by file: the views, whose sources share most of their local names
# (TRACK_HEIGHT, MUTED_TEXT, PlacedLabel, ...), and the picture and allocation tests, whose sources
# share their helpers (Difference, Overlap, FPS); each is a small part of the build.
foreach(target velmora_content picture_tests allocation_tests)
  if(TARGET ${target})
    set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
  endif()
endforeach()
