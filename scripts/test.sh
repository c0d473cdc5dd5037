#!/usr/bin/env bash
# scripts/test.sh [preset]: install what is missing, build, run the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
scripts/build.sh "$preset"
# The preset carries the test environment (the sanitizer options); -j sizes it to this machine.
ctest --preset "$preset" -j"$(nproc)"
