#!/usr/bin/env bash
# Sets everything up and runs every test: unit and widget tests on Qt's
# offscreen platform, end-to-end tests of the real programs under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" --test
cd "${SORVIND_BUILD_DIR:-$top/build}"
ctest --output-on-failure --parallel "$(nproc)" "$@"
