#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; extra arguments go to the
# benchmark program (say, --benchmark_filter=Paint).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build-bench}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVAGYONKA_BENCH=ON
cmake --build "$build" --target vagyonka_bench
# Repetitions in random order, so that a busy moment of the machine does not
# fall on one case and its baseline differently; compare the medians.
QT_QPA_PLATFORM=offscreen "$build/bench/vagyonka_bench" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
