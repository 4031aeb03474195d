#!/usr/bin/env bash
# Builds the web game: the Debian packages it needs, SDL2 for wasm (once; tools/web/build-deps.sh),
# the `web` preset's configure and build. Leaves the page ready to serve in build/web/dist:
# index.html with its page.css and page.js, velmora.js, velmora.wasm and velmora.data.
#
#   tools/web/build.sh               then e.g.  python3 -m http.server -d build/web/dist 8000
#
# A second run rebuilds only what changed. JOBS sets the parallel jobs (4 by default).
set -euo pipefail
cd "$(dirname "$0")/../.."

JOBS="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs

tools/install-deps.sh --web
JOBS="$JOBS" tools/web/build-deps.sh build/web-deps
if [[ ! -f build/web/build.ninja ]]; then
    cmake --preset web > /dev/null
fi
cmake --build --preset web -j "$JOBS"
echo "Web build ready in build/web/dist"
