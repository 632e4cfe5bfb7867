#!/usr/bin/env bash
# Benchmarks of Sorvind's engine, each against a plain baseline:
#   1. the whole rename run of sorvind-cli against cp of the same files + sync,
#      with the page cache hot and (as root) dropped;
#   2. the map scan and the run's check pass against ls -f of the same folders;
#   3. the map lookup with a long map list against a short one;
#   4. the peak memory of a run over 100,000 files;
#   5. the main window's file list showing 50,000 files against ls -f.
#
# Usage: bench/run.sh [--small] [--rounds N] [--build-dir DIR] [--data-dir DIR]
#   --small      a quick version: 600 screenshots, 10,000 and 5,000 small files
#   --rounds N   timed rounds of each comparison (default 5)
#   --build-dir  the built tree (default: $SORVIND_BUILD_DIR or ./build)
#   --data-dir   where the generated data is kept between runs (default:
#                BUILD/bench-data); outputs are written beside it, on the same
#                filesystem, and deleted after every round
#
# Needs bash, coreutils and /usr/bin/time (scripts/setup.sh --test installs it); run it
# after ./test.sh or scripts/setup.sh --test has built the tree.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SORVIND_BUILD_DIR:-$top/build}
data=
small=0
rounds=5

while [ $# -gt 0 ]; do
  case $1 in
    --small) small=1 ;;
    --rounds) rounds=$2; shift ;;
    --build-dir) build=$2; shift ;;
    --data-dir) data=$2; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/run.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

build=$(cd "$build" && pwd)
data=${data:-$build/bench-data}
mkdir -p "$data"
data=$(cd "$data" && pwd)

if [ $small -eq 1 ]; then
  shots=600; many=10000; listed=5000
else
  shots=5000; many=100000; listed=50000
fi
maps_chosen=harbor,mill,quay
folders=(day1 day2 day3)

if [ ! -x /usr/bin/time ]; then
  echo "bench/run.sh: /usr/bin/time is missing (apt-get install time)" >&2
  exit 1
fi

echo "Building sorvind-cli and the bench programs in $build"
cmake --build "$build" --target sorvind-cli bench_scan >/dev/null
# The file list bench links the window's code; the rest runs without it.
have_filelist=1
cmake --build "$build" --target bench_filelist >/dev/null 2>&1 || have_filelist=0
cli=$build/cli/sorvind-cli
bench_scan=$build/bench/bench_scan
bench_filelist=$build/bench/bench_filelist

# --- helpers -----------------------------------------------------------------

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t)); }

# median of integers
median() { printf '%s\n' "$@" | sort -n | { mapfile -t v; n=${#v[@]}; if ((n % 2)); then echo "${v[n/2]}"; else echo $(((v[n/2-1] + v[n/2]) / 2)); fi; }; }

# a / b with two decimals
ratio() { local r=$(($1 * 100 / ($2 > 0 ? $2 : 1))); printf '%d.%02d' $((r / 100)) $((r % 100)); }

ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }

can_drop=0
if [ -w /proc/sys/vm/drop_caches ] && { sync; echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
  can_drop=1
fi
drop_caches() { sync; echo 3 >/proc/sys/vm/drop_caches; }

results=()
result() { results+=("$(printf '%-58s %s' "$1" "$2")"); printf '  %-56s %s\n' "$1" "$2"; }

# --- the machine ---------------------------------------------------------------

echo
echo "Machine"
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
mem=$(grep -m1 MemTotal /proc/meminfo | tr -s ' ' | cut -d' ' -f2)
fstype=$(findmnt -n -o FSTYPE --target "$data" 2>/dev/null || stat -f -c %T "$data")
echo "  CPU: ${cpu:-unknown}, $(nproc) cores; memory $((mem / 1024)) MiB; kernel $(uname -r)"
echo "  Data and outputs on $data, filesystem $fstype"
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
rm -rf "$out"
dirs=()
for f in "${folders[@]}"; do dirs+=("$shots_dir/$f"); done

# The files the run copies, from its own dry run, grouped by source folder.
plan=$data/plan.txt
"$cli" --dry-run --maps "$maps_chosen" --output "$out/run" "${dirs[@]}" >"$plan" 2>/dev/null
copied=$(wc -l <"$plan")
# cp gets the same files, each source folder into a folder of its own (the
# same names recur across folders); the lists are made before the clock runs.
for f in "${folders[@]}"; do
  while IFS= read -r line; do
    src=${line%% -> *}
    [ "${src%/*}" = "$shots_dir/$f" ] && printf '%s\n' "$src"
  done <"$plan" >"$data/cp-$f.txt"
done
bytes=$(for f in "${folders[@]}"; do cat "$data/cp-$f.txt"; done | tr '\n' '\0' | du -cb --files0-from=- | tail -1 | cut -f1)
echo "  a run copies $copied files, $((bytes / 1048576)) MiB (maps $maps_chosen)"

run_cli() {
  "$cli" --maps "$maps_chosen" --output "$out/run" "${dirs[@]}" >/dev/null
}
run_cp() {
  local f
  for f in "${folders[@]}"; do
    mkdir -p "$out/cp/$f"
    xargs -d '\n' -r -a "$data/cp-$f.txt" cp -t "$out/cp/$f"
  done
  sync
}

# time_pair LABEL COLD: alternates the two commands, rounds times each.
time_pair() {
  local label=$1 cold=$2 r t0 cli_t=() cp_t=() order
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then order=(cp cli); else order=(cli cp); fi
    for tool in "${order[@]}"; do
      rm -rf "$out"; mkdir -p "$out"; sync
      ((cold)) && drop_caches
      t0=$(now_us)
      if [ "$tool" = cli ]; then run_cli; else run_cp; fi
      local t=$(($(now_us) - t0))
      if [ "$tool" = cli ]; then cli_t+=("$t"); else cp_t+=("$t"); fi
      rm -rf "$out"; sync
    done
  done
  local mc mp
  mc=$(median "${cli_t[@]}"); mp=$(median "${cp_t[@]}")
  result "whole run, $label: sorvind-cli / (cp + sync)" \
    "$(ratio "$mc" "$mp")  ($(ms "$mc") ms / $(ms "$mp") ms, target <= 1.15)"
}

echo
echo "1. Whole run over $shots screenshots against cp + sync ($rounds rounds each, alternating)"
# Warm the cache with every source file once.
for d in "${dirs[@]}"; do cat "$d"/* >/dev/null; done
time_pair "cache hot" 0
if ((can_drop)); then
  time_pair "cache dropped" 1
else
  echo "  (cache-dropped rounds skipped: writing /proc/sys/vm/drop_caches needs root)"
fi

# --- listing passes ------------------------------------------------------------

many_dirs=()
for ((d = 0; d < 10; d++)); do many_dirs+=("$many_dir/d$d"); done

echo
echo "2. Map scan + check pass over $many files in 10 folders against ls -f"
ls -f "${many_dirs[@]}" >/dev/null  # hot cache for both
ls_t=()
for ((r = 0; r < rounds; r++)); do
  t0=$(now_us); ls -f "${many_dirs[@]}" >/dev/null; ls_t+=($(($(now_us) - t0)))
done
ls_med=$(median "${ls_t[@]}")
scan_out=$("$bench_scan" --rounds "$rounds" "${many_dirs[@]}")
scan_us=$(echo "$scan_out" | grep '^scan_ms' | cut -d' ' -f2 | tr -d .)00
check_us=$(echo "$scan_out" | grep '^check_ms' | cut -d' ' -f2 | tr -d .)00
both_us=$(echo "$scan_out" | grep '^scan_check_ms' | cut -d' ' -f2 | tr -d .)00
result "scan + check / ls -f (the same folders)" \
  "$(ratio "$both_us" "$ls_med")  ($(ms "$both_us") ms / $(ms "$ls_med") ms, target <= 3)"
result "  scan alone / ls -f" "$(ratio "$scan_us" "$ls_med")"
result "  check pass alone / ls -f" "$(ratio "$check_us" "$ls_med")"
if command -v strace >/dev/null; then
  strace -f -e trace=openat -o "$data/strace.txt" "$bench_scan" --rounds 1 "${many_dirs[@]}" >/dev/null
  opens=$(grep -c "\"${many_dirs[0]}\".*O_DIRECTORY" "$data/strace.txt" || true)
  result "  readings of a folder: select + scan + check (want 3)" "$opens"
  rm -f "$data/strace.txt"
fi

echo
echo "3. Map lookup: dry run over $many files, 5000 map names against 20"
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
for ((r = 0; r < rounds; r++)); do
  t0=$(now_us); "$cli" --dry-run --map-file "$data/maps20.dat" --output "$out/x" "${many_dirs[@]}" >/dev/null 2>&1
  short_t+=($(($(now_us) - t0)))
  t0=$(now_us); "$cli" --dry-run --map-file "$data/maps5000.dat" --output "$out/x" "${many_dirs[@]}" >/dev/null 2>&1
  long_t+=($(($(now_us) - t0)))
done
ms20=$(median "${short_t[@]}"); ms5000=$(median "${long_t[@]}")
result "dry run, 5000 maps / 20 maps (constant lookup: ~1)" \
  "$(ratio "$ms5000" "$ms20")  ($(ms "$ms5000") ms / $(ms "$ms20") ms)"

echo
echo "4. Peak memory of a whole run over $many files"
rm -rf "$out"; mkdir -p "$out"
if /usr/bin/time -v -o "$data/time.txt" "$cli" --map-file "$data/maps20.dat" --output "$out/run" \
  "${many_dirs[@]}" >/dev/null; then
  rss=$(grep 'Maximum resident set size' "$data/time.txt" | tr -dc 0-9)
  wall=$(grep 'Elapsed (wall clock)' "$data/time.txt" | sed 's/.*: //')
  result "peak memory, $many-file run (target < 64 MiB)" "$((rss / 1024)) MiB  (wall $wall)"
else
  result "peak memory, $many-file run" "not measured: the run failed (see above)"
fi
rm -rf "$out" "$data/time.txt"; sync

echo
echo "5. The main window's file list showing $listed files against ls -f"
if ((have_filelist)); then
  ls -f "$listed_dir/shots" >/dev/null
  lst_t=()
  for ((r = 0; r < rounds; r++)); do
    t0=$(now_us); ls -f "$listed_dir/shots" >/dev/null; lst_t+=($(($(now_us) - t0)))
  done
  lst_med=$(median "${lst_t[@]}")
  fl_out=$(XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$data/xdg} "$bench_filelist" --rounds "$rounds" "$listed_dir/shots" 2>/dev/null)
  paint_us=$(echo "$fl_out" | grep '^first_paint_ms' | cut -d' ' -f2 | tr -d .)00
  set_us=$(echo "$fl_out" | grep '^setpath_ms' | cut -d' ' -f2 | tr -d .)00
  result "file list setPath + first paint / ls -f" \
    "$(ratio "$paint_us" "$lst_med")  ($(ms "$paint_us") ms / $(ms "$lst_med") ms; setPath $(ms "$set_us") ms)"
else
  echo "  (skipped: bench_filelist did not build; see cmake --build $build --target bench_filelist)"
fi

echo
echo "Summary ($(date -u '+%Y-%m-%d %H:%M UTC'), filesystem $fstype, $(nproc) cores)"
printf '  %s\n' "${results[@]}" | tee "$build/bench-results.txt"
