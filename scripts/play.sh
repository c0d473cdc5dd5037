#!/usr/bin/env bash
# scripts/play.sh [overtake play options]: install what is missing, build, drive a run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release overtake
exec build/release/app/overtake play "$@"
