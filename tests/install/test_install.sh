#!/usr/bin/env bash
# Installs the build into a temporary staging folder, as a packager does, and
# checks what landed: the file tree, the desktop entry and the metainfo as
# their validators see them, the manual pages as man reads them, and each
# installed program answering --version without a display.
# Usage: test_install.sh BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
build=$1 expected=$2 version=$3

. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_tools desktop-file-validate appstreamcli man

stage=$tmp/stage prefix=/opt/sorvind-test
DESTDIR=$stage "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
root=$stage$prefix

# Exactly the expected files, nothing more or less.
if ! diff -u "$expected" <(cd "$root" && find . -type f -o -type l | sed 's#^\./##' | LC_ALL=C sort); then
  fail "the installed files differ from $expected (- expected, + installed)"
fi
for program in sorvind sorvind-cli sorvind-uninstall; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
done

desktop=$root/share/applications/org.sorvind.Sorvind.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/bin/${exec_line%% *}" ] || fail "the launcher's Exec=$exec_line is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"

metainfo=$root/share/metainfo/org.sorvind.Sorvind.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metainfo"
# Pedantic, it notes only the upper-case letter of the id, which stays as
# released (CMakeLists.txt says why).
notes=$(appstreamcli validate --pedantic --no-net --format yaml "$metainfo" 2>&1 |
  sed -n 's/^ *- tag: //p' | sort -u)
[ "$notes" = cid-contains-uppercase-letter ] ||
  fail "appstreamcli --pedantic notes more than the id's upper-case letter: $notes"

# The installed README links to no file that is not installed with it.
docs=$root/share/doc/sorvind
while read -r target; do
  [ -e "$docs/$target" ] || fail "the installed README links to $target, which is not installed"
done < <(gzip -dc "$docs/README.md.gz" | grep -oE '\]\([^)]*\)' | sed 's/^](//; s/)$//' | grep -v '://')

for page in "$root"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done

# --version needs no display and changes nothing: a stored setting survives
# even sorvind-uninstall --version.
home=$tmp/home
mkdir -p "$home/.config"
printf '[Data]\nLastPath=/somewhere\n' >"$home/.config/Vantrel.conf"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES LC_ALL=C.UTF-8 \
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$tmp" "$@"
}
check_version() {
  local program=$1 want=$2 got
  got=$(run "$root/bin/$program" --version) || fail "$program --version failed"
  [ "$got" = "$want" ] || fail "$program --version printed '$got', not '$want'"
}
check_version sorvind "Sorvind $version"
check_version sorvind-cli "sorvind-cli $version"
check_version sorvind-uninstall "Uninstall 1.00"
grep -q 'LastPath=/somewhere' "$home/.config/Vantrel.conf" || fail "--version touched the stored setting"
run "$root/bin/sorvind" --help | grep -q -- '--version' || fail "sorvind --help lists no --version"

# Each program's --help and its manual page list the same options, and bash
# completes every option of sorvind-cli.
help_options() {  # the options in the Options: part of PROGRAM --help
  run "$root/bin/$1" --help | sed -n '/^Options:/,/^$/p' | grep -oE '^  (-[a-z], )?--[a-z-]+' |
    tr -d ' ' | tr ',' '\n' | sort -u
}
page_options() {  # the options the OPTIONS section of PROGRAM's manual page describes
  LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/share/man/man1/$1.1.gz" 2>/dev/null | col -b |
    sed -n '/^OPTIONS$/,/^[A-Z]/p' | grep -E '^       -' | grep -oE '(^|[ ,])--?[a-z][a-z-]*' |
    tr -d ' ,' | sort -u
}
for program in sorvind sorvind-cli sorvind-uninstall; do
  options=$(help_options "$program")
  [ -n "$options" ] || fail "$program --help lists no options"
  diff -u <(echo "$options") <(page_options "$program") ||
    fail "$program --help and man $program list different options (- --help, + manual page)"
done

completion=$root/share/bash-completion/completions/sorvind-cli
if [ -f /usr/share/bash-completion/bash_completion ]; then
  completed=$(bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" &&
                       COMP_WORDS=(sorvind-cli -) COMP_CWORD=1 COMP_LINE="sorvind-cli -" COMP_POINT=13 &&
                       _sorvind_cli sorvind-cli - sorvind-cli && printf "%s\n" "${COMPREPLY[@]}"' _ "$completion")
  filters=$(bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" &&
                     COMP_WORDS=(sorvind-cli --filter "") COMP_CWORD=2 COMP_LINE="sorvind-cli --filter " COMP_POINT=21 &&
                     _sorvind_cli sorvind-cli "" --filter && printf "%s " "${COMPREPLY[@]}"' _ "$completion")
  [ "$filters" = "bmp jpg both " ] || fail "--filter completes to '$filters'"
  for option in $(help_options sorvind-cli); do
    grep -qxF -- "$option" <<<"$completed" || fail "bash completion does not offer $option"
  done
fi
# Each installed program finds its installed translation: German on a German
# desktop.
german() {
  run env -u LC_ALL LANG=de_DE.UTF-8 "$@"
}
said=$(german "$root/bin/sorvind-cli" --output OUT 2>&1) || true  # refused: no folder given
grep -q 'kein Ordner angegeben' <<<"$said" ||
  fail "sorvind-cli speaks no German with LANG=de_DE.UTF-8: $said"
german "$root/bin/sorvind-uninstall" --help | grep -q 'Entfernt die eine Einstellung' ||
  fail "sorvind-uninstall speaks no German with LANG=de_DE.UTF-8"
german "$root/bin/sorvind" --help | grep -q 'Sammelt die Screenshots' ||
  fail "sorvind speaks no German with LANG=de_DE.UTF-8"
echo "PASS: the installed tree, its desktop files and programs"
