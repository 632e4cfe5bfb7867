#!/usr/bin/env bash
# Sets everything up and runs every test: unit and widget tests on Qt's
# offscreen platform, end-to-end tests of the real programs under Xvfb, then
# the unit and widget tests again in the sanitizer tree (AddressSanitizer and
# UndefinedBehaviorSanitizer, leaks included) and each fuzzer for a bounded
# time. Arguments go to both ctest runs (e.g. -R test_rename).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" --test

# Both runs go on whatever the first finds; the command fails if either did.
# The sanitizer tree runs the unit and widget tests and the fuzzers; the
# end-to-end, install and benchmark tests run in the first tree only (the
# benchmark's strace would stop LeakSanitizer).
status=0
echo "== Tests"
cd "${SORVIND_BUILD_DIR:-$top/build}"
ctest --output-on-failure --parallel "$(nproc)" "$@" || status=1

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers"
cd "${SORVIND_ASAN_BUILD_DIR:-$top/build-asan}"
ctest --output-on-failure --parallel "$(nproc)" --label-exclude "e2e|install|bench" "$@" || status=1
exit "$status"
