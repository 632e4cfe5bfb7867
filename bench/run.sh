#!/usr/bin/env bash
# Benchmarks of Sorvind, each against a plain baseline and printed with its
# target:
#   1. the whole rename run of sorvind-cli against cp of the same files + sync,
#      with the page cache hot and (as root) dropped, and against the disk's
#      limit: dd oflag=direct of the same byte count to the same filesystem;
#   2. (as root) the same on an XFS loop image with reflinks;
#   3. the whole run through the main window against sorvind-cli, and the
#      longest time the window goes without a paint during it;
#   4. the map scan and the run's check pass against ls -f of the same folders;
#   5. the dry run against ls -f, and its map lookup with a long map list
#      against a short one;
#   6. the peak memory of a run over 100,000 files;
#   7. the main window's file list showing 50,000 files against ls -f.
#
# Usage: bench/run.sh [--small | --tiny] [--rounds N] [--build-dir DIR]
#                     [--data-dir DIR] [--no-build]
#   --small      a quick version: 600 screenshots, 10,000 and 5,000 small files
#   --tiny       a smoke run of every bench program on a few files, one round,
#                no cache drop and no XFS image (what ctest's bench_smoke runs)
#   --rounds N   timed rounds of each comparison (default 5)
#   --build-dir  the built tree (default: $SORVIND_BUILD_DIR or ./build)
#   --data-dir   where the generated data is kept between runs (default:
#                BUILD/bench-data); outputs are written beside it, on the same
#                filesystem, and deleted after every round
#   --no-build   use the programs as built (default: build them first; a build
#                dir without a configured tree is configured as ./test.sh
#                does, with the tests, and built)
#
# Needs bash, coreutils and /usr/bin/time; fio, when installed, adds a second
# measure of the disk's limit; the XFS round needs root, losetup and xfsprogs
# (scripts/setup.sh --test installs them all), and cmake and a compiler for a
# tree it builds itself; ./test.sh or scripts/setup.sh --test builds build/.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SORVIND_BUILD_DIR:-$top/build}
data=
size=full
rounds=
do_build=1
fresh_tree=0

while [ $# -gt 0 ]; do
  case $1 in
    --small) size=small ;;
    --tiny) size=tiny ;;
    --rounds) rounds=$2; shift ;;
    --build-dir) build=$2; shift ;;
    --data-dir) data=$2; shift ;;
    --no-build) do_build=0 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/run.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

case $build in
  /*) ;;
  *) build=$PWD/$build ;;
esac
# A tree of its own when there is none: configured as ./test.sh does (the
# bench programs build only with the tests), then built below.
if [ ! -f "$build/CMakeCache.txt" ]; then
  if ((!do_build)); then
    echo "bench/run.sh: no built tree in $build (it has no CMakeCache.txt); run without" \
      "--no-build to configure and build one there, or give the tree with --build-dir" >&2
    exit 1
  fi
  echo "No built tree in $build: configuring one (cmake --preset default -DBUILD_TESTING=ON)"
  mkdir -p "$build"
  log=$(mktemp)
  if ! (cd "$top" && cmake --preset default -B "$build" -DBUILD_TESTING=ON) >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "bench/run.sh: configuring $build failed (its output is above)" >&2
    exit 1
  fi
  rm -f "$log"
  fresh_tree=1
fi
build=$(cd "$build" && pwd)
data=${data:-$build/bench-data}
mkdir -p "$data"
data=$(cd "$data" && pwd)
# Every gathering writes its journal (for --undo) under XDG_STATE_HOME: the
# bench's own gatherings keep theirs with the bench data, not the user's.
export XDG_STATE_HOME=$data/state

case $size in
  full) shots=5000; many=100000; listed=50000 ;;
  small) shots=600; many=10000; listed=5000 ;;
  tiny) shots=30; many=400; listed=100; rounds=${rounds:-1} ;;
esac
rounds=${rounds:-5}
maps_chosen=harbor,mill,quay
folders=(day1 day2 day3)

if [ ! -x /usr/bin/time ]; then
  echo "bench/run.sh: /usr/bin/time is missing (apt-get install time)" >&2
  exit 1
fi

programs=(sorvind-cli bench_scan bench_filelist bench_window)
if ((do_build)); then
  if ((fresh_tree)); then
    echo "Building ${programs[*]} in $build (a new tree: this takes a few minutes)"
  else
    echo "Building ${programs[*]} in $build"
  fi
  log=$(mktemp)
  if ! cmake --build "$build" --target "${programs[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "bench/run.sh: the build failed (its output is above)" >&2
    exit 1
  fi
  rm -f "$log"
fi
cli=$build/cli/sorvind-cli
bench_scan=$build/bench/bench_scan
bench_filelist=$build/bench/bench_filelist
bench_window=$build/bench/bench_window
for p in "$cli" "$bench_scan" "$bench_filelist" "$bench_window"; do
  if [ ! -x "$p" ]; then
    echo "bench/run.sh: $p is missing (build the tree first)" >&2
    exit 1
  fi
done

# --- helpers -----------------------------------------------------------------

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t)); }

# median of integers
median() { printf '%s\n' "$@" | sort -n | { mapfile -t v; n=${#v[@]}; if ((n % 2)); then echo "${v[n/2]}"; else echo $(((v[n/2-1] + v[n/2]) / 2)); fi; }; }

# a / b in hundredths, and printed with two decimals
ratio100() { echo $(($1 * 100 / ($2 > 0 ? $2 : 1))); }
dec2() { printf '%d.%02d' $(($1 / 100)) $(($1 % 100)); }
ratio() { dec2 "$(ratio100 "$1" "$2")"; }

ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }

# "1234.5" (milliseconds) -> microseconds
ms_to_us() { local i=${1%.*} f=${1#*.}; [ "$f" = "$1" ] && f=0; echo $((10#$i * 1000 + 10#${f:0:1} * 100)); }

# met VALUE OP LIMIT: "met" or "NOT met" (integers, same unit)
met() { if (($1 $2 $3)); then echo met; else echo "NOT met"; fi; }

can_drop=0
if [ $size != tiny ] && [ -w /proc/sys/vm/drop_caches ] &&
   { sync; echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
  can_drop=1
fi
drop_caches() { sync; echo 3 >/proc/sys/vm/drop_caches; }

results=()
# result FIGURE VALUE [TARGET VERDICT]
result() {
  local line
  if [ $# -ge 4 ]; then
    line=$(printf '%-52s %-36s target %s: %s' "$1" "$2" "$3" "$4")
  else
    line=$(printf '%-52s %s' "$1" "$2")
  fi
  results+=("$line")
  printf '  %s\n' "$line"
}

# --- the machine ---------------------------------------------------------------

echo
echo "Machine"
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
mem=$(grep -m1 MemTotal /proc/meminfo | tr -s ' ' | cut -d' ' -f2)
fstype=$(findmnt -n -o FSTYPE --target "$data" 2>/dev/null || stat -f -c %T "$data")
fsdev=$(findmnt -n -o SOURCE --target "$data" 2>/dev/null || echo unknown)
echo "  CPU: ${cpu:-unknown}, $(nproc) cores; memory $((mem / 1024)) MiB; kernel $(uname -r)"
echo "  Data and outputs on $data, filesystem $fstype on $fsdev"
if [ "$fstype" = btrfs ] || [ "$fstype" = xfs ]; then
  echo "  Note: $fstype may share blocks (reflink): copies then cost almost nothing."
fi

# --- data ----------------------------------------------------------------------

# Screenshots as a game saves them: a few maps, each numbered from 0000 in every
# folder, mostly .jpg of 100 KB to 1.5 MB and some .bmp of 2 to 6 MB, random
# bytes so that nothing compresses or deduplicates.
make_shots() {
  local root=$1 per=$(($2 / ${#folders[@]})) f
  rm -rf "$root"
  for f in "${folders[@]}"; do
    (
      mkdir -p "$root/$f"
      RANDOM=$((${#f} * 7919 + $(printf '%d' "'${f: -1}")))
      local -A next=()
      local maps=(harbor mill quay dunes ridge) i map n size ext
      for ((i = 0; i < per; i++)); do
        map=${maps[RANDOM % 5]}
        n=${next[$map]:-0}; next[$map]=$((n + 1))
        if ((RANDOM % 10 == 0)); then
          ext=bmp; size=$((2000000 + (RANDOM * 32768 + RANDOM) % 4000000))
        else
          ext=jpg; size=$((100000 + (RANDOM * 32768 + RANDOM) % 1400000))
        fi
        head -c "$size" /dev/urandom >"$root/$f/$(printf '%s%04d.%s' "$map" "$n" "$ext")"
      done
    ) &
  done
  wait
  touch "$root/.complete"
}

# Empty files in ten folders: what the listing passes cost, not the copies.
# Twenty maps keep every map under 1000 shots a folder: a copy keeps its game
# name until it is renamed, so a shot numbered 1000 or more in a later folder
# would meet the final name of an earlier copy of its map and end the run.
many_maps=(harbor mill quay dunes ridge arena bridge canyon depot docks
  forest foundry keep marsh outpost pass ruins summit tunnel yard)
make_many() {
  local root=$1 per=$(($2 / 10)) d m
  rm -rf "$root"
  for ((d = 0; d < 10; d++)); do
    mkdir -p "$root/d$d"
    for m in "${many_maps[@]}"; do
      seq -f "$root/d$d/$m%04g.jpg" 0 $((per / ${#many_maps[@]} - 1))
    done | xargs -d '\n' touch
  done
  touch "$root/.complete"
}

make_listed() {
  local root=$1 n=$2 m
  rm -rf "$root"
  mkdir -p "$root/shots"
  for m in harbor mill quay dunes ridge; do
    seq -f "$root/shots/$m%05g.jpg" 0 $((n / 5 - 1))
  done | xargs -d '\n' touch
  touch "$root/.complete"
}

shots_dir=$data/shots-$shots
many_dir=$data/small-files-$many
listed_dir=$data/listed-$listed
echo
echo "Data (kept in $data between runs)"
if [ ! -e "$shots_dir/.complete" ]; then
  echo "  making $shots screenshots in ${#folders[@]} folders..."
  make_shots "$shots_dir" "$shots"
fi
if [ ! -e "$many_dir/.complete" ]; then
  echo "  making $many small files in 10 folders..."
  make_many "$many_dir" "$many"
fi
if [ ! -e "$listed_dir/.complete" ]; then
  echo "  making $listed files in one folder..."
  make_listed "$listed_dir" "$listed"
fi
sync  # data just made must not be written out during the timed rounds
echo "  screenshots: $(du -sh "$shots_dir" | cut -f1) in $(find "$shots_dir" -type f -name '*[0-9].???' | wc -l) files"

out=$data/out
# The runs make their own folder in here, as a run makes only the last folder.
rm -rf "$out"; mkdir -p "$out"
dirs=()
for f in "${folders[@]}"; do dirs+=("$shots_dir/$f"); done

# The files the run copies, from its own dry run, grouped by source folder.
plan=$data/plan.txt
"$cli" --dry-run --maps "$maps_chosen" --output "$out/run" "${dirs[@]}" >"$plan" 2>/dev/null
copied=$(wc -l <"$plan")
# cp gets the same files, each source folder into a folder of its own (the
# same names recur across folders); the lists are made before the clock runs.
lists=$data/cp
for f in "${folders[@]}"; do
  while IFS= read -r line; do
    src=${line%% -> *}
    [ "${src%/*}" = "$shots_dir/$f" ] && printf '%s\n' "$src"
  done <"$plan" >"$lists-$f.txt"
done
for f in "${folders[@]}"; do cat "$lists-$f.txt"; done >"$lists-all.txt"
bytes=$(tr '\n' '\0' <"$lists-all.txt" | du -cb --files0-from=- | tail -1 | cut -f1)
echo "  a run copies $copied files, $((bytes / 1048576)) MiB (maps $maps_chosen)"
# Those bytes in one file, for the disk's limit.
stream=$data/stream-$bytes.bin
if [ ! -e "$stream" ]; then
  rm -f "$data"/stream-*.bin
  xargs -d '\n' -r -a "$lists-all.txt" cat >"$stream.part" && mv "$stream.part" "$stream"
  sync
fi

# --- the timed commands --------------------------------------------------------

# Each run_* command may set took_us to the time it measured itself; otherwise
# its wall time counts.
run_cli() {
  "$cli" --maps "$maps_chosen" --output "$out/run" "${dirs[@]}" >/dev/null
}
run_cp() {
  local f
  for f in "${folders[@]}"; do
    mkdir -p "$out/cp/$f"
    xargs -d '\n' -r -a "$lists-$f.txt" cp -t "$out/cp/$f"
  done
  sync
}
# The disk's limit: the run's bytes in one file, read from the cache and
# written past it to the same filesystem, then flushed; fio (when installed)
# keeps 16 such writes in flight, dd one.
run_dd() {
  dd if="$stream" of="$out/dd.bin" bs=8M oflag=direct conv=fsync status=none
}
# fio's own start takes a few tenths of a second; its job's time counts.
run_fio() {
  local j
  j=$(fio --name=limit --filename="$out/fio.bin" --rw=write --bs=4M --size="$bytes" --direct=1 \
    --ioengine=libaio --iodepth=16 --end_fsync=1 --fallocate=none --output-format=json)
  took_us=$(($(sed -n '/"job_runtime"/{s/[^0-9]//g;p;q}' <<<"$j") * 1000))
}
# The same one file through the cache, flushed at its end.
run_ddc() {
  dd if="$stream" of="$out/dd.bin" bs=8M conv=fsync status=none
}
# The main window's run; the window program times the selections and the run
# itself (a window is made once per program, not per run).
gaps=()
run_window() {
  local o
  o=$("$bench_window" --maps "$maps_chosen" --output "$out/run" "${dirs[@]}")
  took_us=$(($(ms_to_us "$(sed -n 's/^select_ms //p' <<<"$o")") +
    $(ms_to_us "$(sed -n 's/^run_ms //p' <<<"$o")")))
  gaps+=("$(ms_to_us "$(sed -n 's/^paint_gap_ms //p' <<<"$o")")")
}

# time_tools COLD TOOL...: runs the tools one after another, rounds times, each
# round starting one further along the list; sets med[TOOL] to the medians.
declare -A med
time_tools() {
  local cold=$1 r i n t0 t tool
  shift
  local tools=("$@")
  n=${#tools[@]}
  declare -A times=()
  for ((r = 0; r < rounds; r++)); do
    for ((i = 0; i < n; i++)); do
      tool=${tools[(r + i) % n]}
      rm -rf "$out"; mkdir -p "$out"; sync
      ((cold)) && drop_caches
      took_us=
      t0=$(now_us)
      "run_$tool"
      t=$(($(now_us) - t0))
      times[$tool]+=" ${took_us:-$t}"
      rm -rf "$out"; sync
    done
  done
  for tool in "${tools[@]}"; do
    # shellcheck disable=SC2086
    med[$tool]=$(median ${times[$tool]})
  done
}

warm() { xargs -d '\n' -r -a "$lists-all.txt" cat "$stream" >/dev/null; for d in "${dirs[@]}"; do ls -f "$d" >/dev/null; done; }

# --- 1. the whole run --------------------------------------------------------

echo
echo "1. Whole run over $shots screenshots against cp + sync and the disk's limit ($rounds rounds each, alternating)"
warm
limits=(dd ddc)
have_fio=0
if command -v fio >/dev/null; then have_fio=1; limits+=(fio); fi
time_tools 0 cli cp "${limits[@]}"
r=$(ratio100 "${med[cli]}" "${med[cp]}")
result "whole run / (cp + sync), $fstype, cache hot" \
  "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= 0.85" "$(met "$r" '<=' 85)"
r=$(ratio100 "${med[cli]}" "${med[dd]}")
result "whole run / the disk's limit (dd oflag=direct)" \
  "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[dd]}") ms)" "<= 1.15" "$(met "$r" '<=' 115)"
mibs() { echo "$((bytes * 1000000 / 1048576 / ($1 > 0 ? $1 : 1))) MiB/s"; }
result "  dd oflag=direct bs=8M (one write in flight)" "$(mibs "${med[dd]}")"
if ((have_fio)); then
  result "  whole run / fio direct, 16 writes of 4 MiB in flight" \
    "$(ratio "${med[cli]}" "${med[fio]}")  ($(ms "${med[fio]}") ms, $(mibs "${med[fio]}"))"
fi
result "  whole run / dd through the cache + fsync (one file)" \
  "$(ratio "${med[cli]}" "${med[ddc]}")  ($(ms "${med[ddc]}") ms)"
result "  cp + sync / dd oflag=direct" "$(ratio "${med[cp]}" "${med[dd]}")"
if ((can_drop)); then
  time_tools 1 cli cp
  r=$(ratio100 "${med[cli]}" "${med[cp]}")
  result "whole run / (cp + sync), $fstype, cache dropped" \
    "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= 1.15 (earlier)" "$(met "$r" '<=' 115)"
else
  if [ $size = tiny ]; then
    echo "  (cache-dropped rounds skipped: not in a --tiny run)"
  else
    echo "  (cache-dropped rounds skipped: writing /proc/sys/vm/drop_caches needs root)"
  fi
fi

# --- 2. XFS with reflinks ------------------------------------------------------

echo
echo "2. Whole run on XFS with reflinks (a loop image on $fstype) against cp + sync"
xfs_skip=
if [ $size = tiny ]; then
  xfs_skip="not in a --tiny run"
elif [ "$(id -u)" -ne 0 ]; then
  xfs_skip="making and mounting a loop image needs root"
elif ! command -v mkfs.xfs >/dev/null || ! command -v losetup >/dev/null; then
  xfs_skip="mkfs.xfs or losetup is missing (apt-get install xfsprogs mount)"
fi
xfs_loop=
xfs_mnt=$data/xfs-mnt
xfs_img=$data/xfs.img
xfs_cleanup() {
  if [ -n "$xfs_loop" ]; then
    umount "$xfs_mnt" 2>/dev/null || true
    losetup -d "$xfs_loop" 2>/dev/null || true
    xfs_loop=
  fi
  rm -f "$xfs_img"
}
if [ -z "$xfs_skip" ]; then
  trap xfs_cleanup EXIT
  shots_bytes=$(du -sb "$shots_dir" | cut -f1)
  # Room for the shots and two full copies of the run, should cloning fail.
  truncate -s $(((shots_bytes + 2 * bytes) / 1048576 + 1024))M "$xfs_img"
  if mkfs.xfs -q -f -m reflink=1 "$xfs_img" &&
     xfs_loop=$(losetup -f --show --direct-io=on "$xfs_img") &&
     mkdir -p "$xfs_mnt" && mount "$xfs_loop" "$xfs_mnt"; then
    echo "  copying the screenshots into the image ($xfs_loop, direct I/O to $fstype)..."
    cp -r "$shots_dir" "$xfs_mnt/shots"
    sync
    saved_dirs=("${dirs[@]}") saved_out=$out saved_lists=$lists saved_shots=$shots_dir
    shots_dir=$xfs_mnt/shots out=$xfs_mnt/out lists=$xfs_mnt/cp
    dirs=()
    for f in "${folders[@]}"; do dirs+=("$shots_dir/$f"); done
    for f in "${folders[@]}" all; do
      sed "s|^$saved_shots/|$shots_dir/|" "$saved_lists-$f.txt" >"$lists-$f.txt"
    done
    warm
    time_tools 0 cli cp
    r=$(ratio100 "${med[cli]}" "${med[cp]}")
    result "whole run / (cp + sync), XFS reflink=1, cache hot" \
      "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= 1.0" "$(met "$r" '<=' 100)"
    # Whether the run's copies share their blocks with the sources.
    rm -rf "$out"; mkdir -p "$out"; run_cli
    first=$(find "$out/run" -type f -size +1k -print -quit)
    if [ -n "$first" ] && command -v filefrag >/dev/null; then
      if filefrag -v "$first" | grep -q shared; then shared=yes; else shared=no; fi
      result "  the run's copies share blocks with their sources" "$shared"
    fi
    rm -rf "$out"
    dirs=("${saved_dirs[@]}") out=$saved_out lists=$saved_lists shots_dir=$saved_shots
  else
    echo "  (skipped: the XFS image could not be made or mounted)"
  fi
  xfs_cleanup
  trap - EXIT
else
  echo "  (skipped: $xfs_skip)"
fi

# --- 3. the main window's run --------------------------------------------------

echo
echo "3. The main window's whole run against sorvind-cli on the same $copied files ($rounds rounds each, alternating)"
warm
time_tools 0 window cli
r=$(ratio100 "${med[window]}" "${med[cli]}")
result "window run / sorvind-cli run" \
  "$(dec2 "$r")  ($(ms "${med[window]}") / $(ms "${med[cli]}") ms)" "<= 1.1" "$(met "$r" '<=' 110)"
worst=$(printf '%s\n' "${gaps[@]}" | sort -n | tail -1)
result "longest time without a paint during a run" \
  "$(ms "$worst") ms  (median of rounds $(ms "$(median "${gaps[@]}")") ms)" "< 100 ms" "$(met "$worst" '<' 100000)"

# --- listing passes ------------------------------------------------------------

many_dirs=()
for ((d = 0; d < 10; d++)); do many_dirs+=("$many_dir/d$d"); done

echo
echo "4. Map scan + check pass over $many files in 10 folders against ls -f"
ls -f "${many_dirs[@]}" >/dev/null  # hot cache for both
ls_t=()
for ((r = 0; r < rounds; r++)); do
  t0=$(now_us); ls -f "${many_dirs[@]}" >/dev/null; ls_t+=($(($(now_us) - t0)))
done
ls_med=$(median "${ls_t[@]}")
scan_out=$("$bench_scan" --rounds "$rounds" "${many_dirs[@]}")
scan_us=$(ms_to_us "$(sed -n 's/^scan_ms //p' <<<"$scan_out")")
check_us=$(ms_to_us "$(sed -n 's/^check_ms //p' <<<"$scan_out")")
both_us=$(ms_to_us "$(sed -n 's/^scan_check_ms //p' <<<"$scan_out")")
r=$(ratio100 "$both_us" "$ls_med")
result "scan + check / ls -f (the same folders)" \
  "$(dec2 "$r")  ($(ms "$both_us") / $(ms "$ls_med") ms)" "<= 3" "$(met "$r" '<=' 300)"
result "  scan alone / ls -f" "$(ratio "$scan_us" "$ls_med")"
result "  check pass alone / ls -f" "$(ratio "$check_us" "$ls_med")"
if command -v strace >/dev/null; then
  strace -f -e trace=openat -o "$data/strace.txt" "$bench_scan" --rounds 1 "${many_dirs[@]}" >/dev/null
  opens=$(grep -c "\"${many_dirs[0]}\".*O_DIRECTORY" "$data/strace.txt" || true)
  result "  readings of a folder: select + scan + check (want 3)" "$opens"
  rm -f "$data/strace.txt"
fi

echo
echo "5. The dry run over $many files against ls -f; its map lookup, 5000 map names against 20"
# The map-name window's hand-off files: every map of the data, alone and
# behind 4980 names that match nothing.
{
  printf ' %d \r\n' ${#many_maps[@]}
  printf '%s\r\n' "${many_maps[@]}"
} >"$data/maps20.dat"
{
  printf ' 5000 \r\n'
  for ((i = 0; i < 5000 - ${#many_maps[@]}; i++)); do printf 'map%d\r\n' "$i"; done
  printf '%s\r\n' "${many_maps[@]}"
} >"$data/maps5000.dat"
short_t=(); long_t=()
mkdir -p "$out"
for ((r = 0; r < rounds; r++)); do
  t0=$(now_us); "$cli" --dry-run --map-file "$data/maps20.dat" --output "$out/x" "${many_dirs[@]}" >/dev/null 2>&1
  short_t+=($(($(now_us) - t0)))
  t0=$(now_us); "$cli" --dry-run --map-file "$data/maps5000.dat" --output "$out/x" "${many_dirs[@]}" >/dev/null 2>&1
  long_t+=($(($(now_us) - t0)))
done
ms20=$(median "${short_t[@]}"); ms5000=$(median "${long_t[@]}")
# The whole dry run (three readings of each folder: select, check pass, plan;
# each source's access rights; the plan printed) against one ls -f (from 4.).
r=$(ratio100 "$ms20" "$ls_med")
result "dry run / ls -f, $many files (the same folders)" \
  "$(dec2 "$r")  ($(ms "$ms20") / $(ms "$ls_med") ms)" "<= 3" "$(met "$r" '<=' 300)"
result "dry run, 5000 maps / 20 maps" \
  "$(ratio "$ms5000" "$ms20")  ($(ms "$ms5000") / $(ms "$ms20") ms)" "~1, constant per file" \
  "$(met "$(ratio100 "$ms5000" "$ms20")" '<=' 110)"

echo
echo "6. Peak memory of a whole run over $many files"
rm -rf "$out"; mkdir -p "$out"
if /usr/bin/time -v -o "$data/time.txt" "$cli" --map-file "$data/maps20.dat" --output "$out/run" \
  "${many_dirs[@]}" >/dev/null; then
  rss=$(grep 'Maximum resident set size' "$data/time.txt" | tr -dc 0-9)
  wall=$(grep 'Elapsed (wall clock)' "$data/time.txt" | sed 's/.*: //')
  result "peak memory, $many-file run" "$((rss / 1024)) MiB  (wall $wall)" "< 64 MiB" \
    "$(met "$rss" '<' 65536)"
else
  result "peak memory, $many-file run" "not measured: the run failed (see above)"
fi
rm -rf "$out" "$data/time.txt"; sync

echo
echo "7. The main window's file list showing $listed files against ls -f"
ls -f "$listed_dir/shots" >/dev/null
lst_t=()
for ((r = 0; r < rounds; r++)); do
  t0=$(now_us); ls -f "$listed_dir/shots" >/dev/null; lst_t+=($(($(now_us) - t0)))
done
lst_med=$(median "${lst_t[@]}")
fl_out=$(XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$data/xdg} "$bench_filelist" --rounds "$rounds" "$listed_dir/shots")
paint_us=$(ms_to_us "$(sed -n 's/^first_paint_ms //p' <<<"$fl_out")")
set_us=$(ms_to_us "$(sed -n 's/^setpath_ms //p' <<<"$fl_out")")
result "file list setPath + first paint / ls -f" \
  "$(ratio "$paint_us" "$lst_med")  ($(ms "$paint_us") / $(ms "$lst_med") ms)" \
  "no visible stall (< 100 ms)" "$(met "$paint_us" '<' 100000)"
result "  setPath alone" "$(ms "$set_us") ms"

echo
echo "Summary ($(date -u '+%Y-%m-%d %H:%M UTC'), filesystem $fstype, $(nproc) cores)"
if [ $size = tiny ]; then
  echo "  (a --tiny run only shows that every bench program works: its figures mean nothing)"
fi
printf '  %s\n' "${results[@]}" | tee "$build/bench-results.txt"
