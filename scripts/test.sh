#!/usr/bin/env bash
# scripts/test.sh [preset]: install what is missing, build, run the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
scripts/build.sh "$preset"
ctest --test-dir "build/$preset" -j"$(nproc)" --output-on-failure
