#!/usr/bin/env bash
# The browser save's test: builds tests/web/store/store_test_program.cpp with the web store backend
# and its JavaScript library, then runs it under Node on fake-indexeddb (an in-memory IndexedDB).
# Needs Debian's emscripten and nodejs (tools/install-deps.sh installs them for the web build) and
# fake-indexeddb from npm, installed here on first use. The program lands in build/web-store-test
# (or $VELMORA_WEB_STORE_TEST_DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${VELMORA_WEB_STORE_TEST_DIR:-$root/build/web-store-test}"
export NODE_PATH=/usr/share/nodejs  # emscripten's own tools need Debian's acorn

for tool in em++ node npm; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: apt-get install emscripten nodejs npm" >&2; exit 1; }
done
if [[ ! -d "$here/node_modules/fake-indexeddb" ]]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p "$out"
# -O2 as the game is built: the library must come through the minifier whole.
em++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I "$root/src" \
    "$here/store_test_program.cpp" \
    "$root/src/platform/store/web_store_backend.cpp" \
    "$root/src/platform/store/key_value_store.cpp" \
    "$root/src/platform/log/log.cpp" \
    --js-library "$root/src/platform/store/web_store.js" \
    -sENVIRONMENT=node -sMODULARIZE=1 -sEXPORT_NAME=createStoreTest -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_RUNTIME_METHODS=ccall \
    -o "$out/store_test.js"

node --no-experimental-fetch "$here/run.js" "$out/store_test.js"
