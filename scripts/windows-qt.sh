#!/usr/bin/env bash
# Builds the Qt that the Windows programs link, from Debian's own source of
# the Qt this machine builds against, with the MinGW-w64 cross compiler:
# Core, Gui, Widgets and Test, the windows, offscreen and minimal platform
# plugins and the styles, nothing else. Nothing prebuilt is fetched.
#
#   scripts/windows-qt.sh          prints the folder the Qt is in, building it
#                                  first when it is not there yet
#   scripts/windows-qt.sh --where  prints the folder only, builds nothing
#   scripts/windows-qt.sh --unavailable
#                                  succeeds, saying why, when this machine
#                                  lacks what the Windows tree needs (the
#                                  cross tools, Wine, NSIS) or when
#                                  SORVIND_SKIP_WINDOWS is set (to anything
#                                  but ""); fails otherwise
#
# The Qt goes into ${XDG_CACHE_HOME:-~/.cache}/sorvind/, in a folder whose
# name holds the source's version and a digest of the options below (and of
# the cross compiler's version), so that a second checkout reuses it and a
# change of either builds a new one. Only what it prints goes to standard
# output; the build's log is in the cache folder beside it.
#
# The source comes through a deb-src list of this script's own, in a folder of
# its own (apt's lists, its partial downloads), so the machine's apt
# configuration stays as it is; apt-get source checks what it fetched against
# the .dsc, and dpkg-source applies Debian's patches.
#
# SORVIND_QT_JOBS sets how many compilers run at once (default: the cores).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
where_only=false
case "${1:-}" in
  "") ;;
  --where) where_only=true ;;
  --unavailable)
    # setup.sh and test.sh ask here: with it set, neither builds nor tests
    # the Windows tree, and test.sh says so.
    if [ -n "${SORVIND_SKIP_WINDOWS:-}" ]; then
      echo "SORVIND_SKIP_WINDOWS is set"
      exit 0
    fi
    for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres \
                x86_64-w64-mingw32-objdump dpkg-source wine wineserver makensis; do
      if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (scripts/setup.sh --test installs it)"
        exit 0
      fi
    done
    exit 1
    ;;
  *) echo "usage: scripts/windows-qt.sh [--where|--unavailable]" >&2; exit 2 ;;
esac

# The host Qt's version names the source: the same Qt on both sides, so that
# the host's moc, rcc and uic (QT_HOST_PATH) fit the libraries built here.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "windows-qt.sh: qt6-base-dev is not installed; run scripts/setup.sh first" >&2
  exit 1
fi
cross_cxx=x86_64-w64-mingw32-g++-posix
compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || echo none)

# What Sorvind does not use is left out: fewer files to build, fewer DLLs to
# ship. The tablet header is not in Debian's source, the windows platform
# plugin of this Qt does not compile without OpenGL, and its DirectWrite font
# database is built only with Direct2D (which stays on).
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DINPUT_opengl=desktop
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_jpeg=OFF
)
toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"
digest=$(printf '%s\n' "$compiler" "${options[@]}" "$toolchain" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/sorvind
prefix=$cache/qt-$version-win64-$digest

if $where_only; then
  echo "$prefix"
  exit 0
fi
# The stamp is written last: a build that stopped half way is built again.
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
if ! command -v "$cross_cxx" >/dev/null; then
  echo "windows-qt.sh: $cross_cxx is missing (g++-mingw-w64-x86-64-posix)" >&2
  exit 1
fi

mkdir -p "$cache"
# One build at a time per cache: a second caller waits for the first.
exec 9>"$cache/.qt-build.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-$version-win64-$digest.work
log=$prefix.log
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts" "$work/apt/cache/archives/partial"
echo "Building Qt $version for Windows into $prefix (log: $log)" >&2

build() {
  cd "$work"
  # Debian's archive for this release, source packages only.
  . /etc/os-release
  cat >apt/sources.list <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $VERSION_CODENAME-security main
EOF
  local apt=(apt-get -q
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts="$work/apt/parts"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache")
  "${apt[@]}" update
  "${apt[@]}" source "qt6-base=$version"
  local src
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  [ -n "$src" ] || { echo "no source folder after apt-get source" >&2; return 1; }

  # The toolchain lives in the Qt's folder: Qt's own qt.toolchain.cmake,
  # which the Windows tree is configured with, loads it from there.
  mkdir -p "$prefix"
  printf '%s' "$toolchain" >"$prefix/mingw-toolchain.cmake"
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}"
  cmake --build "$work/build" --parallel "${SORVIND_QT_JOBS:-$(nproc)}"
  cmake --install "$work/build"
}

mkdir -p "$(dirname "$log")"
start=$(date +%s)
# set -e holds in the subshell only outside a condition, hence the status.
set +e
(
  set -e
  build
) >"$log" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then
  grep -E -A3 '^FAILED|error:' "$log" | head -n 40 >&2 || tail -n 40 "$log" >&2
  echo "windows-qt.sh: building Qt for Windows failed; the whole log is $log" >&2
  exit 1
fi
rm -rf "$work"
echo "built in $(($(date +%s) - start)) s" >>"$log"
touch "$prefix/.complete"
echo "$prefix"
