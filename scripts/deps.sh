#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if any is missing.
# Sourced by ./run and ./test.
set -euo pipefail

VINTARO_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libpng-dev libjpeg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation xvfb xauth
    imagemagick
    poppler-utils
    clang-format
    desktop-file-utils appstream
)

# Only for fuzzing (fuzz/run.sh, or a configure with VINTARO_FUZZ=ON): clang and its libFuzzer
# runtime. ./test builds with gcc and needs neither.
VINTARO_FUZZ_PACKAGES=(clang libclang-rt-dev)

# vintaro_install_deps [fuzz]: the packages of the build and the tests, with "fuzz" also those of
# fuzzing.
vintaro_install_deps() {
    local missing=()
    local wanted=("${VINTARO_PACKAGES[@]}")
    [ "${1:-}" = fuzz ] && wanted+=("${VINTARO_FUZZ_PACKAGES[@]}")
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    # An empty package list (a fresh machine) or a failed install gets one `apt-get update` first.
    if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ] ||
        ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
        "${sudo[@]}" apt-get update
        "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}
