#!/usr/bin/env bash
# Makes the pictures in docs/screenshots (or in the folder given): every
# window of Sorvind during a typical run, under Xvfb. Needs the test tools and
# a built tree (./run.sh, ./test.sh or scripts/setup.sh --test). Look at every
# picture before committing it; the test e2e_pictures fails while a committed
# picture is not what this script makes.
#
# The pictures show the tour's folders under /tmp/sorvind-tour. Where the
# system allows (as root, or through a user namespace), the tour runs in a
# mount namespace with a /tmp of its own, so that two tours at once (the test
# beside a developer's run) never meet there and nothing is left in /tmp; the
# pictures come out through a pipe.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${SORVIND_BUILD_DIR:-$top/build}")
dest=${1:-$top/docs/screenshots}

tour() {  # tour FOLDER: the pictures into FOLDER
  SORVIND_TEST_BIN=$build SORVIND_E2E_SCREENSHOTS=$2 PYTHONPATH=$top/tests/e2e \
    /usr/bin/python3 -B "$top/scripts/screenshots.py" "$1"
}

if [ "$dest" = - ]; then
  # Inside the namespace: a /tmp of its own, the pictures to standard output.
  mount -t tmpfs -o mode=1777 sorvind-tour /tmp
  export TMPDIR=/tmp
  mkdir /tmp/pictures /tmp/work
  tour /tmp/pictures /tmp/work >/dev/null
  tar -C /tmp/pictures -cf - .
  exit
fi

mkdir -p "$dest"
private=(unshare --mount --propagation private)
if [ "$(id -u)" -ne 0 ]; then
  private+=(--user --map-root-user)
fi
# The trees must lie outside /tmp, which the namespace hides.
if [[ "$build/" != /tmp/* && "$top/" != /tmp/* ]] && "${private[@]}" true 2>/dev/null; then
  "${private[@]}" "${BASH_SOURCE[0]}" - | tar -xf - -C "$dest"
  ls -1 "$dest"/*.png
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  tour "$dest" "$work"
fi
