#!/usr/bin/env bash
# Builds and runs every test: the unit and scenario tests, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short bounded run of each fuzzer, and one quick pass of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
JOBS="$(nproc)"

tools/install-deps.sh --test

echo "== sanitizers: AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan > /dev/null
cmake --build --preset asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset asan -j "$JOBS"

echo "== fuzzers (${FUZZ_SECONDS}s each)"
cmake --preset fuzz > /dev/null
# Only the fuzzers: they link the engine alone, and the game is built and tested elsewhere here.
mapfile -t FUZZERS < <(ls fuzz/*_fuzz.cpp | xargs -n1 basename | sed 's/\.cpp$//')
cmake --build --preset fuzz -j "$JOBS" --target "${FUZZERS[@]}"
for name in "${FUZZERS[@]}"; do
    fuzzer="build/fuzz/$name"
    corpus="build/fuzz/corpus/$(basename "$fuzzer")"
    mkdir -p "$corpus"
    # The font fuzzer starts from the real fonts, so it explores damaged versions of them.
    if [[ "$(basename "$fuzzer")" == font_fuzz ]]; then cp -n build/fuzz/assets/fonts/*.ttf "$corpus"/; fi
    "$fuzzer" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 "$corpus" \
        > "build/fuzz/$(basename "$fuzzer").log" 2>&1 || { tail -50 "build/fuzz/$(basename "$fuzzer").log"; exit 1; }
    tail -1 "build/fuzz/$(basename "$fuzzer").log"
done

# The optimised run builds without debug info: the same code as the game, in much less build time.
echo "== benchmarks (one quick pass)"
cmake --preset release > /dev/null
cmake --build --preset release -j "$JOBS"
build/release/velmora_bench --benchmark_min_time=0.05

echo "== unit and scenario tests"
ctest --preset release -j "$JOBS"
