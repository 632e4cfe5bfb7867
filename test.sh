#!/usr/bin/env bash
# Sets everything up and runs every test: unit and widget tests on Qt's
# offscreen platform, end-to-end tests of the real programs under Xvfb, then
# the unit and widget tests again in the sanitizer tree (AddressSanitizer and
# UndefinedBehaviorSanitizer, leaks included) and each fuzzer for a bounded
# time, then the Windows tree's tests under Wine (skipped, saying why, on a
# machine without the cross tools or Wine, or with SORVIND_SKIP_WINDOWS set);
# last, it fails when a test left a mount or a file in the temporary folder.
# Arguments go to every ctest run (e.g. -R test_rename).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" --test

# Both runs go on whatever the first finds; the command fails if either did.
# The sanitizer tree runs the unit and widget tests and the fuzzers; the
# end-to-end, install and benchmark tests run in the first tree only (the
# benchmark's strace would stop LeakSanitizer).
#
# Each tree runs through its presets (CMakePresets.json): without arguments
# its workflow preset (configure, build, test; after setup.sh the first two
# find nothing to do), with arguments its test preset, as a workflow takes
# none. A tree in another folder (SORVIND_BUILD_DIR, SORVIND_ASAN_BUILD_DIR)
# runs ctest in that folder with the test preset's options written out here,
# because ctest reads a test preset for the preset's own folder only.
default_options=(--output-on-failure)
asan_options=(--output-on-failure --label-exclude "e2e|install|bench")
windows_options=(--output-on-failure)
export CTEST_PARALLEL_LEVEL
CTEST_PARALLEL_LEVEL=$(nproc)

# run_tree PRESET FOLDER USUAL_FOLDER [ctest arguments]
run_tree() {
  local preset=$1 dir=$2 usual=$3
  shift 3
  if [ "$dir" != "$(realpath -m "$top/$usual")" ]; then
    local -n options=${preset}_options
    (cd "$dir" && ctest "${options[@]}" "$@")
  elif [ $# -eq 0 ]; then
    cmake --workflow --preset "$preset"
  else
    ctest --preset "$preset" "$@"
  fi
}

# The folders as setup.sh took them (relative to where test.sh was started);
# the presets are read from the source folder.
build_dir=$(realpath -m "${SORVIND_BUILD_DIR:-$top/build}")
asan_dir=$(realpath -m "${SORVIND_ASAN_BUILD_DIR:-$top/build-asan}")
windows_dir=$(realpath -m "${SORVIND_WINDOWS_BUILD_DIR:-$top/build-windows}")
cd "$top"

# The tests keep their temporary files in a folder of this run's own, so that
# what one left behind is told apart from what other runs on the machine make
# meanwhile. Open to all and sticky like /tmp: some tests run a program as
# another user.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/sorvind-tests.XXXXXX")
chmod 1777 "$run_tmp"
trap 'rm -rf --one-file-system "$run_tmp"' EXIT
export TMPDIR=$run_tmp

status=0
echo "== Tests"
run_tree default "$build_dir" build "$@" || status=1

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers"
run_tree asan "$asan_dir" build-asan "$@" || status=1

# Every test cleans up after itself: a mount or a file left in the run's
# temporary folder fails the command. Then it goes, so that the machine is as
# it was.
# The Windows tests share one Wine prefix, made in this run's folder.
echo "== Tests of the Windows build under Wine"
if reason=$("$top/scripts/windows-qt.sh" --unavailable); then
  echo "Skipped: $reason"
else
  SORVIND_WINDOWS_QT=$("$top/scripts/windows-qt.sh" --where)
  export SORVIND_WINDOWS_QT
  export SORVIND_WINEPREFIX=$run_tmp/wine
  run_tree windows "$windows_dir" build-windows "$@" || status=1
fi

echo "== What the tests left behind"
mounts=$(findmnt -rn -o TARGET | grep -F "$run_tmp/" | LC_ALL=C sort -r || true)
left=$(find "$run_tmp" -mindepth 1 -maxdepth 2 | LC_ALL=C sort)
if [ -n "$mounts" ]; then
  echo "Mounts the tests left:"
  sed 's/^/  /' <<<"$mounts"
  while read -r point; do
    umount "$point" 2>/dev/null || umount --lazy "$point" || true
  done <<<"$mounts"
  status=1
fi
if [ -n "$left" ]; then
  echo "Files the tests left in the temporary folder:"
  sed "s#^$run_tmp/#  #" <<<"$left"
  status=1
fi
[ -z "$mounts$left" ] && echo "nothing"
exit "$status"
