#!/usr/bin/env bash
# Builds and runs every test: the unit, scenario and picture tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short bounded run of each fuzzer, one quick pass of the benchmarks,
# and the web build with its browser tests in headless chromium.
#
# The browser tests spend most of their time waiting on the page's own clock (held buttons, hours
# away), so they run in the background while the native builds and tests use the cores; those run at
# the lowest priority meanwhile, so the page gets the processor whenever it asks. The fuzzers and the
# benchmarks wait for the browser tests to end: their time on the cores is what they measure.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
JOBS="$(nproc)"
# The priority of the work beside the browser tests. On a machine that others share, their load would
# starve work at the lowest priority: TEST_BACKGROUND_NICE=0 runs it as the browser tests run.
BACKGROUND=(nice -n "${TEST_BACKGROUND_NICE:-19}")

STARTED=$SECONDS
PHASE_STARTED=$SECONDS
took() {  # how long the phase since the last call took
    printf -- '-- %s: %d s (%d s in all)\n' "$1" $((SECONDS - PHASE_STARTED)) $((SECONDS - STARTED))
    PHASE_STARTED=$SECONDS
}

tools/install-deps.sh --test --web
took "Debian packages"

echo "== web build"
JOBS="$JOBS" tools/web/build.sh
took "web build"

# The physics flow compares the page with the native build's numbers of the same scene; they are made
# here, since the optimised build below runs beside the browser tests in the same folder.
cmake --preset release > /dev/null
cmake --build --preset release -j "$JOBS" --target physics_probe
export VELMORA_NATIVE_PHYSICS=build/web/physics_probe_native.json
build/release/physics_probe "$VELMORA_NATIVE_PHYSICS"
took "native physics numbers"

echo "== browser tests, in the background (their report follows the native tests)"
mkdir -p build
BROWSER_LOG=build/browser-tests.log
BROWSER_STARTED=$SECONDS
# A session of its own, so that a failure here ends the browsers too.
setsid -w tests/web/run.sh > "$BROWSER_LOG" 2>&1 &
BROWSER_PID=$!
trap 'kill -- -"$BROWSER_PID" 2> /dev/null || true' EXIT

# The optimised build makes only what the sanitizer run does not cover: the benchmarks and the
# picture tests, which render through Mesa in software (every other test runs under the sanitizers
# below). First, so that the browser tests find the benchmark to compare the page's frame with.
echo "== optimised build and picture tests"
cmake --preset release > /dev/null
"${BACKGROUND[@]}" cmake --build --preset release -j "$JOBS" --target velmora_bench picture_tests
took "optimised build"
"${BACKGROUND[@]}" ctest --preset release -j "$JOBS" --label-regex picture
took "picture tests"

echo "== sanitizers: AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan > /dev/null
"${BACKGROUND[@]}" cmake --build --preset asan -j "$JOBS"
took "sanitizer build"
# The picture tests ran in the optimised build above; the asan preset does not build them.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "${BACKGROUND[@]}" ctest --preset asan -j "$JOBS" --label-exclude picture
took "sanitizer tests"

echo "== fuzzer build"
cmake --preset fuzz > /dev/null
# Only the fuzzers: they link the engine alone, and the game is built and tested elsewhere here.
mapfile -t FUZZERS < <(ls fuzz/*_fuzz.cpp | xargs -n1 basename | sed 's/\.cpp$//')
"${BACKGROUND[@]}" cmake --build --preset fuzz -j "$JOBS" --target "${FUZZERS[@]}"
took "fuzzer build"

echo "== browser tests"
browser_status=0
wait "$BROWSER_PID" || browser_status=$?
trap - EXIT
cat "$BROWSER_LOG"
PHASE_STARTED=$BROWSER_STARTED
took "browser tests, from their start to the end of the native tests"
if (( browser_status != 0 )); then
    echo "the browser tests failed (exit status $browser_status)" >&2
    exit 1
fi
PHASE_STARTED=$SECONDS

echo "== fuzzers (${FUZZ_SECONDS}s each)"
# One fuzzer a core at a time: each gets its whole time on a core of its own.
run_fuzzer() {
    local name="$1" corpus="build/fuzz/corpus/$1" log="build/fuzz/$1.log"
    mkdir -p "$corpus"
    # The font fuzzer starts from the real fonts, so it explores damaged versions of them.
    if [[ "$name" == font_fuzz ]]; then cp -n build/fuzz/assets/fonts/*.ttf "$corpus"/; fi
    if ! "build/fuzz/$name" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 "$corpus" > "$log" 2>&1; then
        tail -50 "$log"
        return 1
    fi
    echo "$name: $(tail -1 "$log")"
}
export -f run_fuzzer
export FUZZ_SECONDS
printf '%s\n' "${FUZZERS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_fuzzer {}'
took "fuzzers"

echo "== benchmarks (one quick pass)"
build/release/velmora_bench --benchmark_min_time=0.05
took "benchmarks"
echo "== all tests passed in $((SECONDS - STARTED)) s"
