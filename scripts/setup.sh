#!/usr/bin/env bash
# Installs what Sorvind needs to build and test on Debian 12 (only the packages
# that are missing), then configures and builds it into ./build.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${SORVIND_BUILD_DIR:-$top/build}

# Build tools and Qt; Xvfb, openbox, xdotool, AT-SPI and ImageMagick drive the
# end-to-end tests as a user would; time and strace serve bench/run.sh.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins
  xvfb xauth openbox xdotool x11-utils imagemagick
  at-spi2-core dbus-daemon dbus-bin dbus-session-bus-common python3 python3-pyatspi
  fonts-dejavu-core
  time strace
  dosfstools fusefat
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  log=$(mktemp)
  if ! { "${sudo_cmd[@]}" apt-get update -qq &&
         "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
           apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log"
    echo "Installing the packages above failed." >&2
    exit 1
  fi
  rm -f "$log"
fi

cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel
