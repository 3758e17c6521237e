#!/usr/bin/env bash
# Builds everything and runs every test: first the normal build, then a clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer that runs again the tests that
# exercise memory (label "memory"), the fuzz targets' smoke runs among them.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)

[ -f build-asan/CMakeCache.txt ] ||
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVAGYONKA_SANITIZE=ON -DVAGYONKA_FUZZ=ON -DVAGYONKA_BENCH=OFF
cmake --build build-asan
sanitizer_dir=$PWD/sanitizer
export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$sanitizer_dir/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -L memory
