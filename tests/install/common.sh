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

# Fails unless lintian --pedantic finds nothing in the files (info tags aside).
lintian_clean() {
  local report
  if ! report=$(lintian --pedantic --fail-on error,warning,pedantic "$@" 2>&1); then
    echo "$report"
    fail "lintian --pedantic reports tags"
  fi
}

# Fails when a file in the package DEB is dated after the changelog CHANGELOG
# (as SOURCE_DATE_EPOCH, which the builds take from it, clamps them).
dated_by_changelog() {
  local deb=$1 changelog=$2 release
  release=$(date -u -d "$(sed -n 's/^ -- .*>  //p;T;q' "$changelog")" '+%F %T')
  dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --utc |
    awk -v release="$release" '$4 " " $5 > release { print; late = 1 } END { exit late }' ||
    fail "$(basename "$deb") holds files dated after the changelog's $release"
}

# A temporary folder for the test, removed when it ends; the tools it runs
# keep their temporary files there too (lintian leaves some behind).
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/tmp"
export TMPDIR=$tmp/tmp

# copy_tree SOURCE_DIR FOLDER [tar options]: the files of the source tree,
# without what builds put there (git's own list where the tree is a checkout).
copy_tree() {
  local source_dir=$1 to=$2
  shift 2
  mkdir -p "$to"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
       while IFS= read -r -d '' f; do
         if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
       done | tar --null -T - -cf -)
  else
    tar -C "$source_dir" --exclude='./build*' --exclude=./.git --exclude='./obj-*' \
      --exclude=./debian/.debhelper --exclude=./debian/sorvind -cf - .
  fi | tar -xf - -C "$to" "$@"
}
