#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   tools/install-deps.sh          what building and playing need
#   tools/install-deps.sh --test   plus what the tests, sanitizers, fuzzers and benchmarks need
#   tools/install-deps.sh --web    plus what the web build (tools/web/build.sh) and its browser checks
#                                  need; the options may be combined
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libgles-dev libegl-dev libstb-dev libimgui-dev libbullet-dev
          nlohmann-json3-dev libsqlite3-dev fonts-dejavu-core fonts-font-awesome
          gnuplot-nox)  # gnuplot draws the pacing simulator's plot
for option in "$@"; do
    case "$option" in
        --test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev) ;;
        # emscripten compiles the game; dpkg-dev and xz-utils fetch and unpack SDL2's source package
        # (the web build compiles it itself); chromium runs the page headless.
        --web) packages+=(emscripten dpkg-dev xz-utils python3 chromium) ;;
        *) echo "unknown option: $option" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} == 0 )); then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
