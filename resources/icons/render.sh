#!/usr/bin/env bash
# Renders the PNGs and the Windows .ico from sorvind.svg. The results are
# committed, so only a change of the drawing needs this (Debian packages
# librsvg2-bin and imagemagick).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
sizes=(16 24 32 48 64 128 256)
for n in "${sizes[@]}"; do
  rsvg-convert -w "$n" -h "$n" sorvind.svg -o "sorvind-$n.png"
done
/usr/bin/convert $(printf "sorvind-%s.png " "${sizes[@]}") sorvind.ico
