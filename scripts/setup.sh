#!/usr/bin/env bash
# Installs what Sorvind needs on Debian 12 (only the packages that are
# missing), then configures and builds it into ./build.
#
#   scripts/setup.sh           what building and running the programs needs;
#                              builds only the programs
#   scripts/setup.sh --test    also the test and packaging tools, clang,
#                              the MinGW-w64 cross compiler, Wine and NSIS;
#                              builds everything, the tests included, with
#                              warnings as errors, the sanitizer tree
#                              (AddressSanitizer, UndefinedBehaviorSanitizer,
#                              the fuzzers) into ./build-asan, and the
#                              Windows tree (with a Qt for Windows built from
#                              Debian's source the first time,
#                              scripts/windows-qt.sh) into ./build-windows
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${SORVIND_BUILD_DIR:-$top/build}
asan_dir=${SORVIND_ASAN_BUILD_DIR:-$top/build-asan}
windows_dir=${SORVIND_WINDOWS_BUILD_DIR:-$top/build-windows}

case "${1:-}" in
  "") testing=false ;;
  --test) testing=true ;;
  *) echo "usage: scripts/setup.sh [--test]" >&2; exit 2 ;;
esac

# Build tools and Qt (its X11 platform comes with libqt6gui6), Qt's
# translation tools (lupdate and lrelease, and the CMake functions that run
# them) with Qt's own translations (its buttons in the user's language), and a
# font for the windows' text on a machine that has none.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libxxhash-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  fonts-dejavu-core
)
if $testing; then
  # Xvfb, openbox, xdotool, AT-SPI and ImageMagick drive the end-to-end tests
  # as a user would; time, strace, fio, xfsprogs and btrfs-progs serve
  # bench/run.sh; dosfstools and fusefat give the fault tests a FAT
  # filesystem, libfuse3-dev and fuse3 their fault filesystem
  # (tests/support/faultfs); the validators, man, bash-completion, dpkg-dev, file and
  # lintian check the installed files and the package; build-essential and
  # debhelper build it the Debian way (dpkg-buildpackage).
  packages+=(
    qt6-qpa-plugins
    xvfb xauth openbox xdotool x11-utils imagemagick
    at-spi2-core dbus-daemon dbus-bin dbus-session-bus-common python3 python3-pyatspi
    time strace fio xfsprogs btrfs-progs
    dosfstools fusefat libfuse3-dev fuse3
    desktop-file-utils appstream man-db bash-completion dpkg-dev file lintian
    build-essential debhelper
  )
  # The sanitizer tree and the fuzzers are built with clang (libFuzzer).
  packages+=(clang libclang-rt-14-dev)
  # The portability test type-checks the sources as Windows code and
  # compiles the .rc files (windres) with the MinGW-w64 cross tools, which
  # also build the Windows tree; dpkg-dev's dpkg-source unpacks Debian's
  # source of Qt for it (scripts/windows-qt.sh).
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
fi
# The Windows tree's tests run under Wine, and NSIS makes its installer. A
# machine that cannot have them skips the Windows tests, saying why
# (./test.sh), instead of failing the whole setup.
windows_packages=(wine64 wine nsis)

# missing_of PACKAGE...: those of them that are not installed.
missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
updated=false
# apt_install PACKAGE...: apt-get update once, then the packages; the log is
# printed when it fails.
apt_install() {
  local log status=0
  log=$(mktemp)
  { $updated || "${sudo_cmd[@]}" apt-get update -qq; } >"$log" 2>&1 &&
    updated=true &&
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "$@" >>"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || cat "$log"
  rm -f "$log"
  return "$status"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! apt_install "${missing[@]}"; then
    echo "Installing the packages above failed." >&2
    exit 1
  fi
fi
if $testing; then
  mapfile -t missing < <(missing_of "${windows_packages[@]}")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_install "${missing[@]}" ||
      echo "Installing the packages above failed: the Windows tests will be skipped." >&2
  fi
fi

# The presets are in CMakePresets.json.
if $testing; then
  cmake -S "$top" --preset default -B "$build_dir" -DBUILD_TESTING=ON -DSORVIND_WERROR=ON >/dev/null
  cmake --build "$build_dir" --parallel
  cmake -S "$top" --preset asan -B "$asan_dir" -DBUILD_TESTING=ON -DSORVIND_WERROR=ON >/dev/null
  cmake --build "$asan_dir" --parallel
  # The Windows tree, where the tools are: the reason it is not built is
  # what ./test.sh says when it skips the Windows tests.
  if reason=$("$top/scripts/windows-qt.sh" --unavailable); then
    echo "The Windows tree is not built: $reason"
  else
    windows_qt=$("$top/scripts/windows-qt.sh")
    SORVIND_WINDOWS_QT=$windows_qt cmake -S "$top" --preset windows -B "$windows_dir" \
      -DBUILD_TESTING=ON -DSORVIND_WERROR=ON >/dev/null
    cmake --build "$windows_dir" --parallel
  fi
else
  cmake -S "$top" --preset default -B "$build_dir" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build_dir" --parallel
fi
