#!/usr/bin/env bash
# Installs every Debian 12 package Cabrivo needs to build, test and run.
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libfreeimage-dev libpng-dev libhidapi-dev libexpat1-dev
  libx11-dev libxtst-dev
  libgtest-dev libgmock-dev
  fonts-liberation
  xvfb xauth xdg-utils xdotool imagemagick openbox x11-utils
  lintian
  clang-tidy clang-format
  clang libclang-rt-14-dev
  mame
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
