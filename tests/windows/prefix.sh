#!/usr/bin/env bash
# prefix.sh make|remove PREFIX [headless]
# prefix.sh make-shared|remove-shared DEFAULT [headless]
# Makes a fresh Wine prefix or removes one: ctest's fixture wine_prefix makes
# the one every Windows test of a run shares (Wine's first start in a new
# prefix takes seconds, its later starts a fraction of one), and removes it
# when the last has run. That prefix's wineserver is kept running meanwhile,
# so that no test waits for a new one. "headless" gives the prefix Wine's null graphics
# driver: the unit tests draw on Qt's offscreen platform and need no X server.
set -euo pipefail
action=${1:?make or remove}
prefix=${2:?prefix}
# The prefix the tests of a run share: SORVIND_WINEPREFIX's, or the default.
shared=false
case "$action" in
  *-shared) action=${action%-shared} prefix=${SORVIND_WINEPREFIX:-$prefix} shared=true ;;
esac
export WINEPREFIX=$prefix WINEDEBUG=-all
# Wine keeps its server's socket in a folder under TMPDIR: inside the prefix,
# so that it goes with it (wine-run.sh says the same).
export TMPDIR=$prefix/.tmp
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
case "$action" in
  make)
    if ! command -v wine >/dev/null; then
      echo "wine is missing (scripts/setup.sh --test installs wine64)" >&2
      exit 1
    fi
    wineserver -k 2>/dev/null || true
    rm -rf --one-file-system "$prefix"
    mkdir -p "$prefix" "$TMPDIR"
    SECONDS=0
    # Its output is no test's: ctest would wait for the server to close it.
    # A prefix of one test's own keeps the usual server, which ends a few
    # seconds after its last program (wineserver -w waits for that).
    if $shared; then
      wineserver -p </dev/null >/dev/null 2>&1
    fi
    wine wineboot --init >/dev/null 2>&1 || true
    if [ ! -d "$prefix/drive_c/windows" ]; then
      echo "Wine did not make its prefix in $prefix" >&2
      exit 1
    fi
    if [ "${3:-}" = headless ]; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
    fi
    echo "Wine prefix $prefix made in $SECONDS s"
    ;;
  remove)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf --one-file-system "$prefix"
    ;;
  *) echo "usage: prefix.sh make|remove|make-shared|remove-shared PREFIX [headless]" >&2; exit 2 ;;
esac
