#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. One package a line.
set -euo pipefail
packages=(
  g++
  clang
  cmake
  ninja-build
  pkg-config
  libbullet-dev
  nlohmann-json3-dev
  libglm-dev
  libfmt-dev
  libcli11-dev
  libgtest-dev
  libbenchmark-dev
  librecast-dev
  clang-format
)
# The desktop front end: window, picture, sound, labels' font, PNG screenshots.
packages+=(libsdl2-dev libsdl2-ttf-dev libepoxy-dev libopenal-dev libstb-dev fonts-dejavu-core)
# A virtual display with Mesa's software renderer for the desktop tests.
packages+=(xvfb xauth libgl1-mesa-dri)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
