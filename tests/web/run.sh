#!/usr/bin/env bash
# The browser tests in one go: the web game's flows in headless chromium (suite.js), then the
# browser save's own test (store/run.sh). Builds what is missing first: playwright-core from npm
# (npm ci) and the web game (tools/web/build.sh, or just the `web` preset's build when it is
# configured, which does nothing when it is current). Exit status non-zero when anything failed.
#
#   tests/web/run.sh [suite.js options, e.g. --only coffee]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

for tool in node npm chromium; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: tools/install-deps.sh --web" >&2; exit 1; }
done
if [[ ! -d "$here/node_modules/playwright-core" ]]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error) || exit 1
fi
if [[ -f "$root/build/web/build.ninja" ]]; then
    (cd "$root" && NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "${JOBS:-4}" > /dev/null) || exit 1
else
    bash "$root/tools/web/build.sh" || exit 1
fi

# The native build's numbers of the fixed physics scene, for the physics flow to compare with the
# page's: made now in the release build (configured here when it is not there), unless
# VELMORA_NATIVE_PHYSICS names a file already made. tools/test.sh makes it before it starts these
# tests, since its own build of the release folder runs beside them and two builds of one folder at
# once would trip over each other.
probe_args=()
if [[ -n "${VELMORA_NATIVE_PHYSICS:-}" ]]; then
    [[ -f "$VELMORA_NATIVE_PHYSICS" ]] || { echo "no native physics numbers at $VELMORA_NATIVE_PHYSICS" >&2; exit 1; }
    probe_args=(--native-physics "$VELMORA_NATIVE_PHYSICS")
elif [[ $# -eq 0 || " $* " == *" physics "* ]]; then
    native_physics="$root/build/web/physics_probe_native.json"
    (cd "$root" && { [[ -f build/release/build.ninja ]] || cmake --preset release > /dev/null; } &&
        cmake --build --preset release -j "${JOBS:-4}" --target physics_probe > /dev/null &&
        build/release/physics_probe "$native_physics") || exit 1
    probe_args=(--native-physics "$native_physics")
fi

status=0
# Plain Node: playwright-core needs Node's own fetch, and its own modules rather than Debian's.
env -u NODE_PATH node "$here/suite.js" "${probe_args[@]}" "$@" || status=1
if [[ $# -eq 0 ]]; then
    bash "$here/store/run.sh" || status=1
fi
if [[ $status -eq 0 ]]; then echo "browser tests: all passed"; else echo "browser tests: FAILED"; fi
exit $status
