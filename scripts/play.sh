#!/usr/bin/env bash
# Builds the game and starts it with the bundled question file.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target vagyonka
cd build/Vagyonka
exec ./vagyonka Vagyonka.qst
