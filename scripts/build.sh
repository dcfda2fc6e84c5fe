#!/usr/bin/env bash
# Configures and builds everything into build/, assembling the program folder build/program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -Wno-dev >/dev/null
cmake --build build
