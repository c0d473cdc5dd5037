#!/usr/bin/env bash
# scripts/check-layers.sh: reads every project #include of every tracked source and checks the
# layer rules of ARCHITECTURE.md §1. Prints each include that breaks a rule and fails if any does.
set -euo pipefail
cd "$(dirname "$0")/.."

# The project's top folders an include can name; anything else is a system or library header.
project='engine|vehicle-framework|game-scripts|arcade-vehicle|content|app|tests|bench'

# What a file in a folder may not include, checked in order; the first folder that matches the
# file's path decides.
#   folder of the including file            forbidden include prefixes
rules=(
  "engine/desktop/                         vehicle-framework/ game-scripts/ arcade-vehicle/ content/ app/ tests/ bench/"
  "engine/                                 engine/desktop/ vehicle-framework/ game-scripts/ arcade-vehicle/ content/ app/ tests/ bench/"
  "vehicle-framework/core/                 vehicle-framework/vehicle/ vehicle-framework/addons/ vehicle-framework/audio/ vehicle-framework/customization/ vehicle-framework/ui/ game-scripts/ arcade-vehicle/ content/ app/ tests/ bench/"
  "vehicle-framework/                      game-scripts/ arcade-vehicle/ content/ app/ tests/ bench/"
  "arcade-vehicle/                         vehicle-framework/ game-scripts/ content/ app/ tests/ bench/"
  "game-scripts/                           arcade-vehicle/ content/ app/ tests/ bench/"
  "content/                                app/ tests/ bench/"
  "app/                                    tests/ bench/"
  "bench/                                  tests/"
  "tests/                                  bench/"
)

# Tracked sources; outside a git checkout, every source under the project folders.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.inl'
  else
    find engine vehicle-framework game-scripts arcade-vehicle content app tests bench \
      \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) -print0 2>/dev/null
  fi
}

failed=0
while IFS= read -r -d '' file; do
  for rule in "${rules[@]}"; do
    read -r folder forbidden <<<"$rule"
    [[ "$file" == "$folder"* ]] || continue
    while IFS=: read -r line include; do
      for prefix in $forbidden; do
        if [[ "$include" == "$prefix"* ]]; then
          echo "$file:$line: includes \"$include\" (nothing in $folder may include $prefix)" >&2
          failed=1
        fi
      done
    done < <(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($project)/" "$file" |
      sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
    break
  done
done < <(sources)

if [[ $failed -ne 0 ]]; then
  echo "layer rules broken (see ARCHITECTURE.md, section 1)" >&2
  exit 1
fi
echo "layers: every include keeps to its layer"
