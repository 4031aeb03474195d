#!/usr/bin/env bash
# The browser save's test: builds tests/web/store/store_test_program.cpp with the web store backend
# and its JavaScript library, runs it under Node on fake-indexeddb (an in-memory IndexedDB that can
# be made to fail), then, where Debian's chromium is installed, in headless chromium on its real
# IndexedDB across a reload and a restart of the browser. Needs Debian's emscripten and nodejs, and
# fake-indexeddb and playwright-core from npm, installed here on first use. The programs land in
# build/web-store-test (or $VELMORA_WEB_STORE_TEST_DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${VELMORA_WEB_STORE_TEST_DIR:-$root/build/web-store-test}"
export NODE_PATH=/usr/share/nodejs  # emscripten's own tools need Debian's acorn

for tool in em++ node npm; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: apt-get install emscripten nodejs npm" >&2; exit 1; }
done
if [[ ! -d "$here/node_modules/fake-indexeddb" || ! -d "$here/node_modules/playwright-core" ]]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p "$out/browser"
sources=(
    "$here/store_test_program.cpp"
    "$root/src/platform/store/web_store_backend.cpp"
    "$root/src/platform/store/unkept_store.cpp"
    "$root/src/platform/store/key_value_store.cpp"
    "$root/src/platform/log/log.cpp"
)
# -O2 as the game is built: the library must come through the minifier whole.
flags=(
    -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I "$root/src"
    --js-library "$root/src/platform/store/web_store.js"
    -sMODULARIZE=1 -sEXPORT_NAME=createStoreTest -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall
)
em++ "${flags[@]}" "${sources[@]}" -sENVIRONMENT=node -o "$out/store_test.js"
node --no-experimental-fetch "$here/run.js" "$out/store_test.js"

if command -v chromium > /dev/null; then
    em++ "${flags[@]}" "${sources[@]}" -sENVIRONMENT=web -sSINGLE_FILE=1 -o "$out/browser/store_test.js"
    # Plain Node here: playwright-core needs Node's own fetch, and its own modules rather than Debian's.
    env -u NODE_PATH node "$here/browser.js" "$out/browser/store_test.js"
else
    echo "chromium is not installed: the test in a real browser was not run (apt-get install chromium)"
fi
