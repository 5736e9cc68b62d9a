#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
#
# One entry point for a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build (Release) and start the desktop program
#   ./build.sh test   install what is missing, build and run every test
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode=${1:-}
case "$mode" in
  run|test|build) ;;
  *) echo "usage: $0 run|test|build" >&2; exit 2 ;;
esac

# Every Debian package the project needs, for every subsystem, in one list.
packages=(
  build-essential cmake pkg-config ninja-build ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools
  libgl1-mesa-dev libsqlite3-dev libminizip-dev zlib1g-dev libpugixml-dev libcurl4-openssl-dev
  mdbtools mdbtools-dev pxlib-dev libshp-dev libbenchmark-dev libgtest-dev
  qt6-translations-l10n xvfb xauth python3-pyftpdlib python3-aiosmtpd python3-openssl python3-dbfread poppler-utils
  fonts-dejavu-core fonts-liberation2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

builddir=${ZIRMEL_BUILD_DIR:-$here/build}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=${ZIRMEL_BUILD_TYPE:-Release} "${launcher[@]}" >/dev/null
cmake --build "$builddir"

case "$mode" in
  run)
    exec "$builddir/bin/zirmel" ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
      XDG_RUNTIME_DIR=$(mktemp -d)
      export XDG_RUNTIME_DIR
    fi
    cd "$builddir" && ctest --output-on-failure -j "$(nproc)" ;;
esac
