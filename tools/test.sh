#!/usr/bin/env bash
# Builds and runs every test: the unit, scenario and picture tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short bounded run of each fuzzer, one quick pass of the benchmarks,
# and the web build with its browser tests in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
JOBS="$(nproc)"

tools/install-deps.sh --test --web

echo "== sanitizers: AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan > /dev/null
cmake --build --preset asan -j "$JOBS"
# The picture tests run in the optimised build below.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset asan -j "$JOBS" --label-exclude picture

echo "== fuzzers (${FUZZ_SECONDS}s each)"
cmake --preset fuzz > /dev/null
# Only the fuzzers: they link the engine alone, and the game is built and tested elsewhere here.
mapfile -t FUZZERS < <(ls fuzz/*_fuzz.cpp | xargs -n1 basename | sed 's/\.cpp$//')
cmake --build --preset fuzz -j "$JOBS" --target "${FUZZERS[@]}"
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

# The optimised build makes only what the sanitizer run has not already covered: the benchmarks and
# the picture tests, which render through Mesa in software (every other test ran above; building and
# running them all a second time here was a third of the whole run).
echo "== benchmarks (one quick pass) and picture tests"
cmake --preset release > /dev/null
cmake --build --preset release -j "$JOBS" --target velmora_bench picture_tests
build/release/velmora_bench --benchmark_min_time=0.05
ctest --preset release -j "$JOBS" --label-regex picture

echo "== web build and browser tests"
JOBS="$JOBS" tools/web/build.sh
tests/web/run.sh
