#!/usr/bin/env bash
# Installs what is missing, builds Dayvex and starts it (extra arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYVEX_TESTS=OFF -DDAYVEX_BENCH=OFF
cmake --build build --target dayvex
exec ./build/dayvex "$@"
