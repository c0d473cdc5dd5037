#!/usr/bin/env bash
# scripts/play.sh [overtake play options]: install what is missing, build, play (the window, or
# the text run without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release overtake
exec build/release/app/overtake play "$@"
