#!/usr/bin/env bash
# scripts/bench.sh [filter]: builds the benchmarks (release preset) and runs each once, briefly,
# printing what each side does and the ratios (medians). It fails only when a benchmark fails to
# run: timings on a shared machine are for people to read, never a gate.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release overtake_bench >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! build/release/bench/overtake_bench --benchmark_min_time=0.05 \
    --benchmark_filter="${1:-.}" >"$out" 2>&1; then
  cat "$out"
  exit 1
fi
grep -E 'ratio' "$out" || true
