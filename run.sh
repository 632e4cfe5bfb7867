#!/usr/bin/env bash
# Sets everything up and starts Sorvind.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sorvind is built, but there is no display to show its window on."
  echo "Start it on a desktop, or without one under a virtual display (Debian package xvfb):"
  echo "  xvfb-run -a $top/build/ui/sorvind"
  exit 1
fi
exec "$top/build/ui/sorvind"
