#!/usr/bin/env bash
# Builds the package the Debian way, with dpkg-buildpackage in two copies of
# the source tree (in different folders, the second with its files touched
# now), and checks it: lintian --pedantic finds nothing in the source package
# nor in the binary packages, the two builds are the same byte for byte and
# date no file after the changelog, and the package is the one cpack
# makes: the same files with the same modes, the same documents and data,
# the same control fields but the installed size.
# Usage: test_debian.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2

cpack=${CPACK:-cpack}
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_tools dpkg-buildpackage dpkg-source dpkg-checkbuilddeps dpkg-parsechangelog dpkg-deb dh \
  lintian "$cpack"
export HOME=$tmp/home XDG_CACHE_HOME=$tmp/home/.cache XDG_CONFIG_HOME=$tmp/home/.config
mkdir -p "$HOME"
# Each build takes its time stamps from debian/changelog, as a distribution's does.
unset SOURCE_DATE_EPOCH

copy_tree "$source_dir" "$tmp/a/sorvind"
copy_tree "$source_dir" "$tmp/b/sorvind-copy" --touch

missing=$(cd "$tmp/a/sorvind" && dpkg-checkbuilddeps 2>&1) || {
  echo "SKIP: unmet build dependencies: ${missing##*: } (scripts/setup.sh --test installs them)"
  exit 77
}

# The source package, from a clean tree; then both binary builds at once.
(cd "$tmp/a/sorvind" && dpkg-source -b . >"$tmp/a/source.log" 2>&1) ||
  { cat "$tmp/a/source.log"; fail "dpkg-source -b failed"; }
export DEB_BUILD_OPTIONS="parallel=4"
(cd "$tmp/a/sorvind" && exec dpkg-buildpackage -us -uc -b >"$tmp/a/build.log" 2>&1) &
build_a=$!
(cd "$tmp/b/sorvind-copy" && exec dpkg-buildpackage -us -uc -b >"$tmp/b/build.log" 2>&1) &
build_b=$!
status_a=0 status_b=0
wait "$build_a" || status_a=$?
wait "$build_b" || status_b=$?
for side in a b; do
  status=status_$side
  if [ "${!status}" -ne 0 ]; then
    tail -n 40 "$tmp/$side/build.log"
    fail "dpkg-buildpackage failed in copy $side"
  fi
done

version=$(dpkg-parsechangelog -l "$tmp/a/sorvind/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$tmp/a/sorvind_${version}_$arch.deb
[ -f "$deb" ] || fail "dpkg-buildpackage made no $(basename "$deb")"

lintian_clean "$tmp/a/sorvind_$version.dsc" "$tmp/a/sorvind_${version}_$arch.changes"

# Reproducible: the same packages from both copies, their files dated no
# later than the changelog.
debs=$(cd "$tmp/a" && ls -- *.deb)
for name in $debs; do
  [ -f "$tmp/b/$name" ] || fail "the second build made no $name"
  if ! cmp -s "$tmp/a/$name" "$tmp/b/$name"; then
    diff <(dpkg-deb -I "$tmp/a/$name"; dpkg-deb -c "$tmp/a/$name") \
         <(dpkg-deb -I "$tmp/b/$name"; dpkg-deb -c "$tmp/b/$name") || true
    fail "two builds of $name differ"
  fi
  dated_by_changelog "$tmp/a/$name" "$tmp/a/sorvind/debian/changelog"
done

# The package cpack makes from the build tree, for comparison.
"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
cpack_deb=$tmp/cpack/sorvind_${version}_$arch.deb
[ -f "$cpack_deb" ] || fail "cpack made no $(basename "$cpack_deb"): is debian/changelog's version the project's?"

# The same paths, modes, owners and link targets.
listing() { dpkg-deb --fsys-tarfile "$1" | tar -tv | awk '$6 != "./" { $3 = $4 = $5 = ""; print }'; }
diff -u <(listing "$cpack_deb") <(listing "$deb") ||
  fail "the two packages hold different files (- cpack, + dpkg-buildpackage)"
# The same bytes in every file but the programs, which each build compiles
# with its own flags.
mkdir -p "$tmp/files/cpack" "$tmp/files/debian"
dpkg-deb -x "$cpack_deb" "$tmp/files/cpack"
dpkg-deb -x "$deb" "$tmp/files/debian"
diff -r --exclude=bin "$tmp/files/cpack" "$tmp/files/debian" ||
  fail "the two packages' files differ"
# The same control fields, the installed size aside, in whichever order.
fields() {
  dpkg-deb -f "$1" | awk '/^[^ ]/ { if (field) print field; field = $0; next } { field = field "\\n" $0 }
                           END { print field }' | grep -v '^Installed-Size:' | LC_ALL=C sort
}
diff -u <(fields "$cpack_deb") <(fields "$deb") ||
  fail "the two packages' control fields differ (- cpack, + dpkg-buildpackage)"
echo "PASS: ${debs//$'\n'/ }, reproducible, lintian-clean, the files and fields cpack gives"
