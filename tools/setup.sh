#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds into build/: the program's own executables (korvista,
# its restart helper, lnsim and report2pdf), or with --all everything, tests
# and benchmarks too.
#   tools/setup.sh [--all] [further Debian packages ...]
set -euo pipefail
cd "$(dirname "$0")/.."

all=false
if [ "${1:-}" = "--all" ]; then
  all=true
  shift
fi

# Real package names only: a virtual one never shows as installed and would
# send every run to apt-get. fonts-liberation: Liberation Mono stands in for the
# report's "Courier New" with the same metrics.
# Further names on the command line are added (the tests' own tools).
packages=(cmake ninja-build g++ qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl1-mesa-dev fonts-liberation "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# CMake's own CMAKE_BUILD_PARALLEL_LEVEL limits the jobs where it is set.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if $all; then
  cmake --build build --parallel "$jobs"
else
  cmake --build build --parallel "$jobs" --target korvista RestartKVT lnsim report2pdf
fi
