#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it: its file list, the
# dependencies dpkg-shlibdeps found and what it recommends, that lintian
# --pedantic finds nothing, and that a second cpack, a second later, makes the
# same bytes, no file dated after the changelog; then that two copies of the
# source at different paths, the second with its files touched now, each
# built as ./run.sh builds it, make the same package byte for byte.
# Usage: test_package.sh SOURCE_DIR BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
source_dir=$1 build=$2 expected=$3 version=$4

cpack=${CPACK:-cpack} cmake=${CMAKE:-cmake}
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_tools "$cpack" dpkg-deb dpkg-shlibdeps file lintian
# Whatever the tools keep per user goes to a home of the test's own.
export HOME=$tmp/home XDG_CACHE_HOME=$tmp/home/.cache XDG_CONFIG_HOME=$tmp/home/.config
mkdir -p "$HOME"
# The package's time stamps are its own, whatever the caller's.
unset SOURCE_DATE_EPOCH

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb=$(find "$tmp" -maxdepth 1 -name 'sorvind_*.deb')
[ -n "$deb" ] || fail "cpack made no .deb"
[ "$(basename "$deb")" = "sorvind_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package name $(basename "$deb")"

# The files under /usr, as cmake --install puts them under its prefix.
if ! diff -u "$expected" <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' |
                           sed 's#^\./usr/##' | LC_ALL=C sort); then
  fail "the package's files differ from $expected (- expected, + packaged)"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' ||
  fail "files not owned by root"

[ "$(dpkg-deb -f "$deb" Package)" = sorvind ] || fail "the package is not named sorvind"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
for recommended in xdg-utils qt6-translations-l10n; do
  grep -qxF "$recommended" <<<"${recommends//, /$'\n'}" ||
    fail "the package does not recommend $recommended (it recommends: $recommends)"
done

lintian_clean "$deb"

# Reproducible: the time stamps are the release's, not the packing's.
sleep 1
"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/again" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "the second cpack failed"; }
cmp "$deb" "$tmp/again/$(basename "$deb")" || fail "two cpack runs made different packages"
dated_by_changelog "$deb" "$source_dir/debian/changelog"

# Reproducible wherever the tree was cloned, whenever its files were written.
copy_tree "$source_dir" "$tmp/one/sorvind"
copy_tree "$source_dir" "$tmp/two/elsewhere/sorvind-copy" --touch
sides=(one/sorvind two/elsewhere/sorvind-copy) pids=()
for side in "${sides[@]}"; do
  (cd "$tmp/$side" &&
     "$cmake" -S . --preset default -B build -DBUILD_TESTING=OFF &&
     "$cmake" --build build --parallel 4 &&
     "$cpack" --config build/CPackConfig.cmake -B out) >"$tmp/$side.log" 2>&1 &
  pids+=($!)
done
for i in 0 1; do
  wait "${pids[$i]}" || { tail -n 40 "$tmp/${sides[$i]}.log"; fail "$tmp/${sides[$i]} did not build"; }
done
one=$tmp/${sides[0]}/out/$(basename "$deb")
two=$tmp/${sides[1]}/out/$(basename "$deb")
if ! cmp -s "$one" "$two"; then
  mkdir -p "$tmp/files/one" "$tmp/files/two"
  dpkg-deb -R "$one" "$tmp/files/one"
  dpkg-deb -R "$two" "$tmp/files/two"
  diff -r "$tmp/files/one" "$tmp/files/two" || true
  fail "two copies of the source at different paths made different packages"
fi
echo "PASS: $(basename "$deb"), depends on $depends"
