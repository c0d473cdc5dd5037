#!/usr/bin/env bash
# scripts/build.sh <preset> [targets...]: configure and build one preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shift || true
scripts/setup.sh
cmake --preset "$preset" >/dev/null
ln -sf "build/$preset/compile_commands.json" compile_commands.json 2>/dev/null || true
if [ $# -gt 0 ]; then
  cmake --build "build/$preset" -j"$(nproc)" --target "$@"
else
  cmake --build "build/$preset" -j"$(nproc)"
fi
