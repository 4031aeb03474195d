#!/usr/bin/env bash
# Builds the libraries the web game links, for WebAssembly, from Debian's source packages: only SDL2
# (everything else the game uses is header-only, and the web save does not use SQLite). Emscripten's
# own ports download from the internet, which a build here must not need.
#
#   tools/web/build-deps.sh [BUILD_DIR]     (default build/web-deps)
#
# Leaves BUILD_DIR/sdl2/lib/libSDL2.a and BUILD_DIR/sdl2/include/SDL2/. Cached: when the library is
# there, a run does nothing. The source is fetched with a private apt list, never touching the
# system's sources.
set -euo pipefail
cd "$(dirname "$0")/../.."

OUT="$(realpath -m "${1:-build/web-deps}")"
JOBS="${JOBS:-4}"
SDL_LIB="$OUT/sdl2/lib/libSDL2.a"
if [[ -f "$SDL_LIB" && -f "$OUT/sdl2/include/SDL2/SDL.h" ]]; then
    exit 0
fi
export NODE_PATH=/usr/share/nodejs
command -v emcc > /dev/null || { echo "emcc not found: run tools/install-deps.sh --web" >&2; exit 1; }

# The source package, through apt's own fetch with lists and caches of our own. The mirrors are the
# ones this machine already installs from.
D="$OUT/debsrc"
mkdir -p "$D/parts" "$D/lists/partial" "$D/cache/archives/partial" "$D/src"
uris_for() {  # the URIs of the deb822 entry whose suites start with $1 ("bookworm" or "bookworm-security")
    awk -v suite="$1" '
        /^URIs:/ { uris = substr($0, 7) }
        /^Suites:/ { split(substr($0, 9), s, " "); if (s[1] == suite) { print uris; exit } }
        /^$/ { uris = "" }' /etc/apt/sources.list.d/debian.sources 2>/dev/null | xargs
}
MAIN_URIS="$(uris_for bookworm)"
SECURITY_URIS="$(uris_for bookworm-security)"
[[ -n "$MAIN_URIS" ]] || MAIN_URIS="http://deb.debian.org/debian"
[[ -n "$SECURITY_URIS" ]] || SECURITY_URIS="http://deb.debian.org/debian-security"
cat > "$D/parts/src.sources" <<SOURCES
Types: deb-src
URIs: $MAIN_URIS
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $SECURITY_URIS
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
APTOPT=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$D/parts"
        -o Dir::State::Lists="$D/lists" -o Dir::Cache="$D/cache" -o Debug::NoLocking=1
        -o APT::Sandbox::User=root)

SDL_SRC="$(find "$D/src" -maxdepth 1 -type d -name 'libsdl2-2*' | head -1)"
if [[ -z "$SDL_SRC" ]]; then
    echo "== fetching the libsdl2 source package"
    apt-get "${APTOPT[@]}" -qq update
    (cd "$D/src" && apt-get "${APTOPT[@]}" -qq source libsdl2)
    SDL_SRC="$(find "$D/src" -maxdepth 1 -type d -name 'libsdl2-2*' | head -1)"
fi
[[ -n "$SDL_SRC" && -f "$SDL_SRC/include/SDL_config_emscripten.h" ]] || { echo "no SDL2 source in $D/src" >&2; exit 1; }

# SDL's own configure step takes minutes; the library is its C files of the subsystems the browser
# has, compiled with the stock emscripten configuration.
echo "== building SDL2 for wasm from $(basename "$SDL_SRC")"
FOLDERS=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
         filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual
         libm loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten
         render render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic
         timer timer/unix video video/dummy video/emscripten video/offscreen video/yuv2rgb)
OBJ="$OUT/sdl2/obj"
rm -rf "$OUT/sdl2"
mkdir -p "$OBJ" "$OUT/sdl2/lib" "$OUT/sdl2/include/SDL2"
SOURCES_LIST="$OUT/sdl2/sources.txt"
: > "$SOURCES_LIST"
for f in "${FOLDERS[@]}"; do
    ls "$SDL_SRC/src/$f"/*.c >> "$SOURCES_LIST"
done
[[ $(sort -u "$SOURCES_LIST" | wc -l) -eq $(wc -l < "$SOURCES_LIST") ]] || { echo "a source is listed twice" >&2; exit 1; }
export SDL_SRC OBJ
xargs -P "$JOBS" -n 1 sh -c '
    src="$0"; rel="${src#"$SDL_SRC"/src/}"; rel="${rel#./}"; obj="$OBJ/$(echo "$rel" | tr / _).o"
    emcc -O2 -w -I"$SDL_SRC/include" -idirafter "$SDL_SRC/src/video/khronos" -c "$src" -o "$obj"
' < "$SOURCES_LIST"
# Every source gave its object (none hides behind a name the glob below would skip).
[[ $(find "$OBJ" -name '*.o' | wc -l) -eq $(wc -l < "$SOURCES_LIST") ]] || { echo "objects missing in $OBJ" >&2; exit 1; }
emar rcs "$SDL_LIB.tmp" "$OBJ"/*.o
cp "$SDL_SRC"/include/*.h "$OUT/sdl2/include/SDL2/"
mv "$SDL_LIB.tmp" "$SDL_LIB"
rm -rf "$OBJ"
echo "== $SDL_LIB ($(du -h "$SDL_LIB" | cut -f1))"
