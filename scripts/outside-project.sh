#!/usr/bin/env bash
# scripts/outside-project.sh <build dir>: install that build into a temporary prefix, build the
# own-car example against the installed CMake package as a project of its own, and run it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S examples/own-car -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" -j"${JOBS:-$(nproc)}"
"$work/build/own_car"
