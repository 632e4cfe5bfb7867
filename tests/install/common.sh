# Shared by the install and package tests: sourced, not run.

# Ends the test as skipped (exit 77) unless every tool named is on PATH.
require_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: ${missing[*]} not installed (scripts/setup.sh --test installs them)"
    exit 77
  fi
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A temporary folder for the test, removed when it ends.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
