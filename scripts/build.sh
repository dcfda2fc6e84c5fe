#!/usr/bin/env bash
# Builds into build/, assembling the program folder build/program: the targets named, or
# everything when none is named (scripts/start.sh names `programs`, the program folder alone).
# The build tree is configured once; after that the build itself re-runs CMake when a
# CMakeLists.txt or a folder's list of sources changed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -Wno-dev >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build "${targets[@]}"
