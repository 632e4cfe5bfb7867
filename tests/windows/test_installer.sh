#!/usr/bin/env bash
# test_installer.sh BUILD CPACK
# The Windows installer as a user's machine meets it, in a Wine prefix of its
# own made here: cpack makes Sorvind-<version>-win64-setup.exe and the
# portable ZIP; the installer installs silently (/S) into Program Files with
# its Start-menu entries and its Apps & features entry; the installed
# sorvind-cli.exe gathers, leaves out what is there, numbers on and takes a
# gathering back; the installed window starts; the silent uninstall leaves
# no file behind, and keeps the setting, which is Uninstall.exe's to delete.
set -euo pipefail
build=$1
cpack=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/sorvind-installer.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# Wine's server socket in the prefix, as prefix.sh keeps it.
export TMPDIR=$WINEPREFIX/.tmp
mkdir -p "$TMPDIR"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The packages, made from this tree.
(cd "$build" && "$cpack" -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack could not make the packages"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$work/packages/Sorvind-$version-win64-setup.exe
zip=$work/packages/Sorvind-$version-win64.zip
[ -f "$setup" ] || fail "no $setup"
[ -f "$zip" ] || fail "no $zip"
echo "made $(basename "$setup") ($(du -k "$setup" | cut -f1) KiB) and $(basename "$zip")"

"$here/prefix.sh" make "$WINEPREFIX" headless
programs=$WINEPREFIX/drive_c/Program\ Files/Sorvind
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Sorvind
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvind'

# Installed silently: what the ZIP holds, plus the uninstaller.
wine "$setup" /S
wineserver -w
[ -d "$programs" ] || fail "nothing was installed into Program Files\\Sorvind"
(cd "$programs" && find . -type f | sed 's#^\./##' | LC_ALL=C sort) >"$work/installed.txt"
unzip -Z1 "$zip" | grep -v '/$' | sed 's#^[^/]*/##' | LC_ALL=C sort >"$work/zipped.txt"
{ cat "$work/zipped.txt"; echo "Remove Sorvind.exe"; } | LC_ALL=C sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/installed.txt" ||
  fail "the installed files are not the ZIP's and the uninstaller"
for link in Sorvind.lnk Uninstall.lnk "Remove Sorvind.lnk"; do
  [ -f "$menu/$link" ] || fail "no Start-menu entry $link"
done
grep -aq 'Uninstall\.exe' "$menu/Uninstall.lnk" || fail "the Start-menu entry Uninstall does not start Uninstall.exe"
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
grep -q 'DisplayName.*Sorvind' <<<"$entry" || fail "no Apps & features entry: $entry"
grep -q 'UninstallString.*Remove Sorvind.exe' <<<"$entry" || fail "the entry names no uninstaller: $entry"
echo "installed: $(wc -l <"$work/installed.txt") files, the Start menu and Apps & features"

# The installed command line, on shots in a folder of this machine.
shots=$work/shots
mkdir -p "$shots/A" "$shots/B"
for n in 0000 0001; do echo "A$n" >"$shots/A/harbor$n.jpg"; done
echo B0 >"$shots/B/harbor0000.jpg"
cli() {
  local status=0
  (cd "$shots" && wine "$programs/sorvind-cli.exe" "$@") >"$work/out.txt" 2>"$work/err.txt" || status=$?
  tr -d '\r' <"$work/out.txt" >"$work/out"
  tr -d '\r' <"$work/err.txt" >"$work/err"
  return "$status"
}
expect() {  # expect STATUS ARGUMENTS...
  local want=$1 got=0
  shift
  cli "$@" || got=$?
  [ "$got" = "$want" ] || fail "sorvind-cli $* exited $got, not $want: $(cat "$work/out" "$work/err")"
}
expect 0 --maps harbor --output OUT A B
[ "$(ls "$shots/OUT")" = "$(printf 'harbor0000.jpg\nharbor0001.jpg\nharbor0002.jpg')" ] ||
  fail "the gathering made $(ls "$shots/OUT")"
expect 3 --maps harbor --output OUT A B
grep -q 'already in the collection' "$work/out" || fail "the second gathering said: $(cat "$work/out")"
echo new >"$shots/B/harbor0005.jpg"
expect 0 --continue --maps harbor --output OUT A B
[ "$(cat "$shots/OUT/harbor0003.jpg")" = new ] || fail "the new shot was not numbered on"
expect 0 --undo OUT
[ ! -e "$shots/OUT/harbor0003.jpg" ] || fail "--undo left the copy it made"
[ -e "$shots/OUT/harbor0000.jpg" ] || fail "--undo took an earlier gathering's copy"
echo "the installed sorvind-cli.exe gathers, leaves out, numbers on and takes back"

# The installed window starts (on Qt's offscreen platform: this prefix has no
# display) and is still running, at its First Run box, a few seconds later.
WINEQT_QPA_PLATFORM=offscreen wine "$programs/sorvind.exe" >"$work/window.txt" 2>&1 &
window=$!
sleep 5
kill -0 "$window" 2>/dev/null || { cat "$work/window.txt"; fail "the installed sorvind.exe ended at once"; }
wineserver -k
wait "$window" 2>/dev/null || true
echo "the installed sorvind.exe starts"

# Uninstalled silently: nothing of it is left; the setting is kept.
wine reg add 'HKCU\Software\Vantrel\Data' /v LastPath /d 'C:\Games' /f >/dev/null
wine "$programs/Remove Sorvind.exe" /S
wineserver -w
left=$(find "$programs" "$menu" 2>/dev/null || true)
[ -z "$left" ] || fail "the uninstaller left: $left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the Apps & features entry is left"
wine reg query 'HKCU\Software\Vantrel\Data' /v LastPath >/dev/null 2>&1 ||
  fail "the silent uninstall deleted the setting, which is Uninstall.exe's to delete"
echo "the silent uninstall left no file behind and kept the setting"
