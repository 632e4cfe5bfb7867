#!/usr/bin/env bash
# Makes the pictures in docs/screenshots: every window of Sorvind during a
# typical run, under Xvfb. Needs the test tools and a built tree
# (./test.sh or scripts/setup.sh --test). Look at every picture before
# committing it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SORVIND_BUILD_DIR:-$top/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SORVIND_TEST_BIN=$build SORVIND_E2E_SCREENSHOTS=$work PYTHONPATH=$top/tests/e2e \
  /usr/bin/python3 -B "$top/scripts/screenshots.py" "${1:-$top/docs/screenshots}"
