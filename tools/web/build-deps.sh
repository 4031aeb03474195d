#!/usr/bin/env bash
# Builds the libraries the web game links, for WebAssembly, from Debian's source packages: SDL2 and
# the rigid-body library, Bullet (everything else the game uses is header-only, and the web save does
# not use SQLite). Emscripten's own ports download from the internet, which a build here must not need.
#
#   tools/web/build-deps.sh [BUILD_DIR]     (default build/web-deps)
#
# Leaves BUILD_DIR/sdl2/lib/libSDL2.a with BUILD_DIR/sdl2/include/SDL2/, and
# BUILD_DIR/bullet/lib/libBullet.a with BUILD_DIR/bullet/include/bullet/. Cached: when a library is
# there, a run leaves it be. The sources are fetched with a private apt list, never touching the
# system's sources.
set -euo pipefail
cd "$(dirname "$0")/../.."

OUT="$(realpath -m "${1:-build/web-deps}")"
JOBS="${JOBS:-4}"
SDL_LIB="$OUT/sdl2/lib/libSDL2.a"
BULLET_LIB="$OUT/bullet/lib/libBullet.a"
NEED_SDL=1
NEED_BULLET=1
[[ -f "$SDL_LIB" && -f "$OUT/sdl2/include/SDL2/SDL.h" ]] && NEED_SDL=0
[[ -f "$BULLET_LIB" && -f "$OUT/bullet/include/bullet/btBulletDynamicsCommon.h" ]] && NEED_BULLET=0
if [[ $NEED_SDL -eq 0 && $NEED_BULLET -eq 0 ]]; then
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

# The source package $1 into $D/src, unless a folder matching $2 is there already.
fetch_source() {
    if [[ -z "$(find "$D/src" -maxdepth 1 -type d -name "$2" | head -1)" ]]; then
        echo "== fetching the $1 source package"
        [[ -f "$D/lists.updated" ]] || { apt-get "${APTOPT[@]}" -qq update && touch "$D/lists.updated"; }
        (cd "$D/src" && apt-get "${APTOPT[@]}" -qq source "$1")
    fi
}

if [[ $NEED_SDL -eq 1 ]]; then
SDL_SRC="$(find "$D/src" -maxdepth 1 -type d -name 'libsdl2-2*' | head -1)"
if [[ -z "$SDL_SRC" ]]; then
    fetch_source libsdl2 'libsdl2-2*'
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
fi

if [[ $NEED_BULLET -eq 1 ]]; then
fetch_source bullet 'bullet-*'
BULLET_SRC="$(find "$D/src" -maxdepth 1 -type d -name 'bullet-*' | head -1)"
[[ -n "$BULLET_SRC" && -f "$BULLET_SRC/src/btBulletDynamicsAll.cpp" ]] || { echo "no Bullet source in $D/src" >&2; exit 1; }
# Its three unity files hold the parts the game uses, single precision as in Debian's own build.
# No fused multiply-adds, so each operation rounds as the native build's does.
echo "== building Bullet for wasm from $(basename "$BULLET_SRC")"
BOBJ="$OUT/bullet/obj"
rm -rf "$OUT/bullet"
mkdir -p "$BOBJ" "$OUT/bullet/lib" "$OUT/bullet/include/bullet"
export BULLET_SRC BOBJ
printf '%s\n' btLinearMathAll btBulletCollisionAll btBulletDynamicsAll | xargs -P "$JOBS" -n 1 sh -c '
    emcc -O2 -w -ffp-contract=off -I"$BULLET_SRC/src" -c "$BULLET_SRC/src/$0.cpp" -o "$BOBJ/$0.o"
'
[[ $(find "$BOBJ" -name '*.o' | wc -l) -eq 3 ]] || { echo "objects missing in $BOBJ" >&2; exit 1; }
emar rcs "$BULLET_LIB.tmp" "$BOBJ"/*.o
(cd "$BULLET_SRC/src" && find . -name '*.h' -exec cp --parents {} "$OUT/bullet/include/bullet/" \;)
mv "$BULLET_LIB.tmp" "$BULLET_LIB"
rm -rf "$BOBJ"
echo "== $BULLET_LIB ($(du -h "$BULLET_LIB" | cut -f1))"
fi
