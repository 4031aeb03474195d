# The web build (emscripten; the `web` preset). Emscripten's own ports download their sources, so the
# libraries come from elsewhere: SDL2 and Bullet compiled from Debian's source packages by
# tools/web/build-deps.sh,
# and the header-only libraries (nlohmann-json, stb) from Debian's headers, reached through a folder of
# links that holds only them: all of /usr/include would hand the wasm compiler the system's C headers.
# The web save is the browser's own storage, so SQLite is not part of this build.

# Clang 14 reaches coroutines through its experimental header (platform/routines/coroutine_compat.h)
# and says so at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(VELMORA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Where tools/web/build-deps.sh left the libraries built for wasm")
set(VELMORA_WEB_SDL2 "${VELMORA_WEB_DEPS}/sdl2")
if(NOT EXISTS "${VELMORA_WEB_SDL2}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for wasm in ${VELMORA_WEB_SDL2}: run tools/web/build-deps.sh (or tools/web/build.sh)")
endif()

set(VELMORA_WEB_BULLET "${VELMORA_WEB_DEPS}/bullet")
if(NOT EXISTS "${VELMORA_WEB_BULLET}/lib/libBullet.a")
  message(FATAL_ERROR "No Bullet for wasm in ${VELMORA_WEB_BULLET}: run tools/web/build-deps.sh (or tools/web/build.sh)")
endif()

set(VELMORA_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${VELMORA_WEB_INCLUDE}")
foreach(folder nlohmann stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "Missing /usr/include/${folder}: install nlohmann-json3-dev and libstb-dev (tools/install-deps.sh)")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${VELMORA_WEB_INCLUDE}/${folder}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_INCLUDE}")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${VELMORA_WEB_SDL2}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_SDL2}/include/SDL2")

add_library(Bullet::Bullet STATIC IMPORTED)
set_target_properties(Bullet::Bullet PROPERTIES
  IMPORTED_LOCATION "${VELMORA_WEB_BULLET}/lib/libBullet.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_BULLET}/include/bullet")

# The engine on the web: SDL2 and WebGL2 (emscripten's GLES3 headers), stb, Bullet, and no SQLite
# backend.
function(velmora_web_platform target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "/store/sqlite_store_backend\\.cpp$")
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
  target_link_libraries(${target} PRIVATE SDL2::SDL2 Bullet::Bullet)
  target_include_directories(${target} SYSTEM PRIVATE "${VELMORA_WEB_INCLUDE}" "${VELMORA_WEB_INCLUDE}/stb")
endfunction()

# The game as velmora.js + velmora.wasm + velmora.data (the asset folder, preloaded into the virtual
# file system at /assets, where the asset finder looks on the web) in <build>/dist, beside our own
# page from web/.
function(velmora_web_app target asset_folder)
  set(dist "${CMAKE_BINARY_DIR}/dist")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${dist}")
  # A response file, because CMake would write the `$` of these JavaScript names as `$$`. SDL's
  # audio code names them even though the game opens no audio.
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${target}_link.rsp"
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  target_link_options(${target} PRIVATE
    -fexceptions
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    "SHELL:--preload-file ${asset_folder}@/assets"
    "@${CMAKE_CURRENT_BINARY_DIR}/${target}_link.rsp")
  # The questions the browser tests ask the running page (src/platform/app/web_probe.cpp and the frame
  # counts of web_app.cpp), called through Module.ccall. Naming them here also pulls their object
  # file out of the engine's library, which nothing else calls.
  target_link_options(${target} PRIVATE
    -sEXPORTED_FUNCTIONS=_main,_velmora_probe_object,_velmora_probe_physics,_velmora_web_frame_stats
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap)
  # The asset folder is made by a build step, so the link waits for it and runs again when it changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${target}_assets.stamp")
  # The engine's own JavaScript libraries (src/platform/**/*.js, each beside the C++ that calls it)
  # are found by glob, so adding one needs no edit here.
  file(GLOB_RECURSE js_libraries CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/*.js")
  foreach(library ${js_libraries})
    target_link_options(${target} PRIVATE "SHELL:--js-library ${library}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${library}")
  endforeach()

  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
  set(copied)
  foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT "${dist}/${name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} "${dist}/${name}"
      DEPENDS ${file} VERBATIM)
    list(APPEND copied "${dist}/${name}")
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copied})
endfunction()
