#!/usr/bin/env bash
# Benchmarks of Sorvind, each against a plain baseline and printed with its
# target:
#   1. the whole rename run of sorvind-cli against cp of the same files + sync -f,
#      with the page cache hot and (as root) dropped, and against the disk's
#      limit: dd oflag=direct of the same byte count to the same filesystem;
#      and the run with its copies checked on the device against without;
#   1b. the whole run over 1,000 / 10,000 / 100,000 small files and 30 files
#      of 200 MB against cp + sync -f and fio, each with where its time goes
#      and, at the most files, its peak memory (--small: fewer, and 20 MB);
#   2. (as root) the whole run and the small files on XFS and btrfs loop images
#      with reflinks, against cp --reflink=always + sync -f;
#   3. the whole run through the main window against sorvind-cli, and the
#      longest time the window goes without a paint during it;
#   4. the map scan and the run's check pass against ls -f of the same folders;
#   5. the dry run against ls -f, and its map lookup with a long map list
#      against a short one;
#   6. the peak memory of a run over 100,000 files;
#   7. the main window's file list showing 50,000 files against ls -f;
#   8. (as root) the main window's run onto a loop image held to 20 MiB/s, like
#      a USB stick: against the device's own time, the longest time the
#      caption stands still, and the time from its 100% to the report; and
#      sorvind-cli with its copies checked on the device against without.
#   9. a gathering of 3,000 shots into a collection of 10,000 that holds half
#      of them already, against cp + sync -f of the new half: with the cache of
#      digests empty and kept from an earlier run;
#  10. the peak memory of a gathering into a collection of 100,000 shots.
# Every baseline ends with sync -f of the output's filesystem. A figure more
# than 10 % worse than its reference in docs/benchmarks.md ("Reference
# figures") is NOT met, whatever its target.
#
# Usage: bench/run.sh [--small | --tiny] [--rounds N] [--build-dir DIR]
#                     [--data-dir DIR] [--no-build]
#   --small      a quick version: 600 screenshots, 10,000 and 5,000 small files,
#                a collection of 2,000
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
# Each timed gathering is the first its folder's history records, as every
# round starts from the same files: the histories of earlier rounds and runs
# go first (a collection's would grow by a gathering a round).
fresh_state() { rm -rf "$XDG_STATE_HOME"; }

case $size in
  full) shots=5000; many=100000; listed=50000; held=10000; gathered=3000; small_sets=(1000 10000 100000); large=(30 200) ;;
  small) shots=600; many=10000; listed=5000; held=2000; gathered=600; small_sets=(1000 10000); large=(30 20) ;;
  tiny) shots=30; many=400; listed=100; held=60; gathered=30; small_sets=(100); large=(3 1); rounds=${rounds:-1} ;;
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

# The figures of the last run of this size, in docs/benchmarks.md's table
# "Reference figures" (| `SIZE/KEY` | FIGURE | ...), lower being better for
# each; a figure without one is held to its target alone.
reference() { sed -n "s|^\| \`$size/$1\` \| \([0-9.]*\) \|.*|\1|p" "$top/docs/benchmarks.md" | head -1; }
# "1.23" -> 123
to100() { local i=${1%.*} f=${1#*.}; [ "$f" = "$1" ] && f=0; f=${f}00; echo $((10#$i * 100 + 10#${f:0:2})); }
# held KEY VALUE100 VERDICT: the verdict, or NOT met where the figure is more
# than 10 % worse than the reference; the reference is shown beside it.
held() {
  local ref
  ref=$(reference "$1")
  if [ -z "$ref" ]; then
    echo "$3"
  elif (($2 * 100 > $(to100 "$ref") * 110)); then
    echo "NOT met: more than 10 % over the reference $ref"
  else
    echo "$3 (reference $ref)"
  fi
}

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
  "$cli" --no-verify --maps "$maps_chosen" --output "$out/run" "${dirs[@]}" >/dev/null
}
# The same with every copy read back from the device and compared (--verify).
run_cliv() {
  "$cli" --verify --maps "$maps_chosen" --output "$out/run" "${dirs[@]}" >/dev/null
}
# Every baseline ends as the run does, with its output on the disk: a flush
# of the output's filesystem alone (sync -f), not of every filesystem the
# machine has mounted, whose other writes are none of the baseline's.
# cp_options: what the baseline's cp is told (--reflink=always on a
# filesystem that shares blocks).
cp_options=()
run_cp() {
  local f
  for f in "${folders[@]}"; do
    mkdir -p "$out/cp/$f"
    xargs -d '\n' -r -a "$lists-$f.txt" cp "${cp_options[@]}" -t "$out/cp/$f"
  done
  sync -f "$out"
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
# round starting one further along the list; sets med[TOOL] to the medians. A
# function prep_TOOL, where there is one, runs before each timed run_TOOL.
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
      rm -rf "$out"; mkdir -p "$out"
      fresh_state
      if declare -F "prep_$tool" >/dev/null; then "prep_$tool"; fi
      sync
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
echo "1. Whole run over $shots screenshots against cp + sync -f and the disk's limit ($rounds rounds each, alternating)"
warm
limits=(dd ddc)
have_fio=0
if command -v fio >/dev/null; then have_fio=1; limits+=(fio); fi
time_tools 0 cli cp "${limits[@]}"
r=$(ratio100 "${med[cli]}" "${med[cp]}")
result "whole run / (cp + sync -f), $fstype, cache hot" \
  "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= 0.85" "$(held whole-hot "$r" "$(met "$r" '<=' 85)")"
r=$(ratio100 "${med[cli]}" "${med[dd]}")
result "whole run / the disk's limit (dd oflag=direct)" \
  "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[dd]}") ms)" "<= 1.15" "$(held whole-dd "$r" "$(met "$r" '<=' 115)")"
mibs() { echo "$((bytes * 1000000 / 1048576 / ($1 > 0 ? $1 : 1))) MiB/s"; }
result "  dd oflag=direct bs=8M (one write in flight)" "$(mibs "${med[dd]}")"
if ((have_fio)); then
  result "  whole run / fio direct, 16 writes of 4 MiB in flight" \
    "$(ratio "${med[cli]}" "${med[fio]}")  ($(ms "${med[fio]}") ms, $(mibs "${med[fio]}"))"
fi
result "  whole run / dd through the cache + fsync (one file)" \
  "$(ratio "${med[cli]}" "${med[ddc]}")  ($(ms "${med[ddc]}") ms)"
result "  cp + sync -f / dd oflag=direct" "$(ratio "${med[cp]}" "${med[dd]}")"
if ((can_drop)); then
  time_tools 1 cli cp
  r=$(ratio100 "${med[cli]}" "${med[cp]}")
  result "whole run / (cp + sync -f), $fstype, cache dropped" \
    "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= 1.15 (earlier)" "$(held whole-cold "$r" "$(met "$r" '<=' 115)")"
else
  if [ $size = tiny ]; then
    echo "  (cache-dropped rounds skipped: not in a --tiny run)"
  else
    echo "  (cache-dropped rounds skipped: writing /proc/sys/vm/drop_caches needs root)"
  fi
fi

time_tools 0 cli cliv
result "whole run checked on the device / unchecked (--verify / --no-verify), cache hot" \
  "$(ratio "${med[cliv]}" "${med[cli]}")  ($(ms "${med[cliv]}") / $(ms "${med[cli]}") ms)"

# --- 1b. small files and large files ---------------------------------------------

# Files of 10 to 50 KB in ten folders, twenty maps numbered from 0000 in every
# folder; or large files of SIZE MB in one folder. Random bytes.
make_small_set() {
  local root=$1 per=$(($2 / 10)) d
  rm -rf "$root"
  for ((d = 0; d < 10; d++)); do
    (
      mkdir -p "$root/d$d"
      RANDOM=$((d * 7919 + 17))
      local i m
      for ((i = 0; i < per; i++)); do
        m=${many_maps[i % ${#many_maps[@]}]}
        head -c $((10000 + RANDOM % 40000)) /dev/urandom \
          >"$root/d$d/$(printf '%s%04d.jpg' "$m" $((i / ${#many_maps[@]})))"
      done
    ) &
  done
  wait
  touch "$root/.complete"
}
make_large_set() {
  local root=$1 n=$2 mb=$3 i
  rm -rf "$root"
  mkdir -p "$root/d0"
  for ((i = 0; i < n; i++)); do
    head -c $((mb * 1000000)) /dev/urandom >"$root/d0/$(printf 'harbor%04d.bmp' "$i")"
  done
  touch "$root/.complete"
}

# phases LABEL: one more run of sorvind-cli (run_cli as set up), its wall time
# split where the copy threads start and end: before the first copy, the
# copies (each source's digest beside its copy), and after the last one (the
# flush, the journal, the report); and its peak memory.
phases() {
  local label=$1 o t b c a
  phase_peak=0
  rm -rf "$out"; mkdir -p "$out"; fresh_state; sync
  o=$(python3 "$top/bench/phases.py" "$cli" --maps "$maps_chosen" --output "$out/run" "${dirs[@]}") || {
    result "  $label: phases" "not measured: the run failed"
    rm -rf "$out"
    return
  }
  rm -rf "$out"; sync
  read -r _ t _ b _ c _ a _ phase_peak <<<"$o"
  t=$(ms_to_us "$t"); b=$(ms_to_us "$b"); c=$(ms_to_us "$c"); a=$(ms_to_us "$a")
  result "  $label: before copies / copies / after" \
    "$((b * 100 / (t > 0 ? t : 1)))% / $((c * 100 / (t > 0 ? t : 1)))% / $((a * 100 / (t > 0 ? t : 1)))%  ($(ms "$t") ms)"
}

# whole_run_set KEY LABEL TARGET ROOT FOLDER...: the whole run over every file
# of the folders, all their maps chosen, against cp + sync -f (TARGET in
# hundredths; KEY its reference figure) and fio of the same bytes, and where
# its time goes. On a filesystem that shares blocks cp_options holds
# --reflink=always.
whole_run_set() {
  local key=$1 label=$2 target=$3 root=$4 f
  shift 4
  local saved_dirs=("${dirs[@]}") saved_folders=("${folders[@]}") saved_lists=$lists
  local saved_maps=$maps_chosen saved_bytes=$bytes saved_stream=$stream
  folders=("$@") dirs=() lists=$data/set-cp
  for f in "${folders[@]}"; do dirs+=("$root/$f"); done
  for f in "${folders[@]}"; do
    find "$root/$f" -maxdepth 1 -type f -name '*[0-9].???' | sort >"$lists-$f.txt"
  done
  for f in "${folders[@]}"; do cat "$lists-$f.txt"; done >"$lists-all.txt"
  maps_chosen=$(sed 's|.*/||; s|[0-9]\{4\}\.[^.]*$||' "$lists-all.txt" | sort -u | paste -sd,)
  bytes=$(tr '\n' '\0' <"$lists-all.txt" | du -cb --files0-from=- | tail -1 | cut -f1)
  stream=/dev/null  # warm reads the files alone
  warm
  # fio writes blocks of 4 MiB: a set must hold a few. Where the copies share
  # blocks there is nothing for the disk to write, and fio has no figure.
  local fio=$((have_fio && bytes >= 8 << 20 && ${#cp_options[@]} == 0))
  local tools=(cli cp)
  ((fio)) && tools+=(fio)
  time_tools 0 "${tools[@]}"
  local r
  r=$(ratio100 "${med[cli]}" "${med[cp]}")
  result "$label: whole run / (cp ${cp_options[*]}${cp_options:+ }+ sync -f), cache hot" \
    "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= $(dec2 "$target")" \
    "$(held "$key" "$r" "$(met "$r" '<=' "$target")")"
  if ((fio)); then
    r=$(ratio100 "${med[cli]}" "${med[fio]}")
    result "  $label: whole run / fio, 16 direct writes of the same bytes" \
      "$(dec2 "$r")  ($(ms "${med[fio]}") ms)"
  fi
  phases "$label"
  rm -f "$lists"-*.txt
  dirs=("${saved_dirs[@]}") folders=("${saved_folders[@]}") lists=$saved_lists
  maps_chosen=$saved_maps bytes=$saved_bytes stream=$saved_stream
}

echo
echo "1b. Whole run over small files and large files against cp + sync -f and fio ($rounds rounds each, alternating)"
for n in "${small_sets[@]}"; do
  set_dir=$data/small-set-$n
  if [ ! -e "$set_dir/.complete" ]; then
    echo "  making $n files of 10 to 50 KB in 10 folders..."
    make_small_set "$set_dir" "$n"
    sync
  fi
  whole_run_set "small-$n" "$n small files" 60 "$set_dir" d0 d1 d2 d3 d4 d5 d6 d7 d8 d9
  if [ "$n" = "$many" ] || [ "$n" = 100000 ]; then
    result "  peak memory, $n small files" "$((phase_peak / 1024)) MiB" "< 64 MiB" \
      "$(held "memory-small-$n" "$((phase_peak * 100 / 1024))" "$(met "$phase_peak" '<' 65536)")"
  fi
done
set_dir=$data/large-set-${large[0]}x${large[1]}
if [ ! -e "$set_dir/.complete" ]; then
  echo "  making ${large[0]} files of ${large[1]} MB..."
  make_large_set "$set_dir" "${large[0]}" "${large[1]}"
  sync
fi
whole_run_set large "${large[0]} files of ${large[1]} MB" 60 "$set_dir" d0

# --- 2. XFS and btrfs with reflinks --------------------------------------------

# reflink_round FS: the whole run and the small-file set on a loop image of
# FS (xfs or btrfs) on the data's filesystem, against cp --reflink=always +
# sync -f there; both sides clone every file.
reflink_round() {
  local fs=$1 name skip= loop= mnt=$data/$1-mnt img=$data/$1.img
  case $fs in xfs) name=XFS ;; btrfs) name=btrfs ;; esac
  echo
  echo "2. Whole run on $name with reflinks (a loop image on $fstype) against cp --reflink=always + sync -f"
  if [ $size = tiny ]; then
    skip="not in a --tiny run"
  elif [ "$(id -u)" -ne 0 ]; then
    skip="making and mounting a loop image needs root"
  elif ! command -v "mkfs.$fs" >/dev/null || ! command -v losetup >/dev/null; then
    skip="mkfs.$fs or losetup is missing (scripts/setup.sh --test installs them)"
  fi
  if [ -n "$skip" ]; then
    echo "  (skipped: $skip)"
    return
  fi
  reflink_cleanup() {
    if [ -n "$loop" ]; then
      umount "$mnt" 2>/dev/null || true
      losetup -d "$loop" 2>/dev/null || true
      loop=
    fi
    rm -f "$img"
  }
  trap reflink_cleanup EXIT
  local shots_bytes small=${small_sets[1]:-${small_sets[0]}}
  shots_bytes=$(($(du -sb "$shots_dir" "$data/small-set-$small" | cut -f1 | paste -sd+)))
  # Room for the data and two full copies of the run, should cloning fail.
  truncate -s $(((shots_bytes + 2 * bytes) / 1048576 + 1024))M "$img"
  local made=0
  case $fs in
    xfs) mkfs.xfs -q -f -m reflink=1 "$img" && made=1 ;;
    btrfs) mkfs.btrfs -q -f "$img" >/dev/null && made=1 ;;
  esac
  if ((made)) && loop=$(losetup -f --show --direct-io=on "$img") &&
     mkdir -p "$mnt" && mount "$loop" "$mnt"; then
    echo "  copying the screenshots and $small small files into the image ($loop, direct I/O to $fstype)..."
    cp -r "$shots_dir" "$mnt/shots"
    cp -r "$data/small-set-$small" "$mnt/small"
    sync -f "$mnt"
    local saved_dirs=("${dirs[@]}") saved_out=$out saved_lists=$lists saved_shots=$shots_dir f
    shots_dir=$mnt/shots out=$mnt/out lists=$mnt/cp
    dirs=()
    for f in "${folders[@]}"; do dirs+=("$shots_dir/$f"); done
    for f in "${folders[@]}" all; do
      sed "s|^$saved_shots/|$shots_dir/|" "$saved_lists-$f.txt" >"$lists-$f.txt"
    done
    cp_options=(--reflink=always)
    warm
    time_tools 0 cli cp
    local r
    r=$(ratio100 "${med[cli]}" "${med[cp]}")
    result "whole run / (cp --reflink=always + sync -f), $name" \
      "$(dec2 "$r")  ($(ms "${med[cli]}") / $(ms "${med[cp]}") ms)" "<= 1.1" \
      "$(held "$fs-shots" "$r" "$(met "$r" '<=' 110)")"
    phases "$name, $copied files"
    # Whether the run's copies share their blocks with the sources.
    rm -rf "$out"; mkdir -p "$out"; run_cli
    local first shared
    first=$(find "$out/run" -type f -size +1k -print -quit)
    if [ -n "$first" ] && command -v filefrag >/dev/null; then
      if filefrag -v "$first" | grep -q shared; then shared=yes; else shared=no; fi
      result "  the run's copies share blocks with their sources" "$shared"
    fi
    rm -rf "$out"
    whole_run_set "$fs-small" "$name, $small small files" 110 "$mnt/small" d0 d1 d2 d3 d4 d5 d6 d7 d8 d9
    cp_options=()
    dirs=("${saved_dirs[@]}") out=$saved_out lists=$saved_lists shots_dir=$saved_shots
  else
    echo "  (skipped: the $name image could not be made or mounted)"
  fi
  reflink_cleanup
  trap - EXIT
}
reflink_round xfs
reflink_round btrfs

# --- 3. the main window's run --------------------------------------------------

echo
echo "3. The main window's whole run against sorvind-cli on the same $copied files ($rounds rounds each, alternating)"
warm
time_tools 0 window cli
r=$(ratio100 "${med[window]}" "${med[cli]}")
result "window run / sorvind-cli run" \
  "$(dec2 "$r")  ($(ms "${med[window]}") / $(ms "${med[cli]}") ms)" "<= 1.1" "$(held window "$r" "$(met "$r" '<=' 110)")"
worst=$(printf '%s\n' "${gaps[@]}" | sort -n | tail -1)
result "longest time without a paint during a run" \
  "$(ms "$worst") ms  (median of rounds $(ms "$(median "${gaps[@]}")") ms)" "< 100 ms" "$(met "$worst" '<' 100000)"

# --- listing passes ------------------------------------------------------------

many_dirs=()
for ((d = 0; d < 10; d++)); do many_dirs+=("$many_dir/d$d"); done

echo
echo "4. Map scan + check pass over $many files in 10 folders against ls -f"
ls -f "${many_dirs[@]}" >/dev/null  # hot cache for both
# ls -f is a process of a few milliseconds at --small, which the machine's
# load moves by half again from one call to the next (bench_scan times its
# rounds inside one process): it is timed three times as often, half before
# and half after bench_scan, and its median taken.
ls_t=()
time_ls() {
  local r
  for ((r = 0; r < $1; r++)); do
    t0=$(now_us); ls -f "${many_dirs[@]}" >/dev/null; ls_t+=($(($(now_us) - t0)))
  done
}
time_ls $(((3 * rounds + 1) / 2))
scan_out=$("$bench_scan" --rounds "$rounds" "${many_dirs[@]}")
time_ls $((3 * rounds / 2))
ls_med=$(median "${ls_t[@]}")
scan_us=$(ms_to_us "$(sed -n 's/^scan_ms //p' <<<"$scan_out")")
check_us=$(ms_to_us "$(sed -n 's/^check_ms //p' <<<"$scan_out")")
both_us=$(ms_to_us "$(sed -n 's/^scan_check_ms //p' <<<"$scan_out")")
r=$(ratio100 "$both_us" "$ls_med")
result "scan + check / ls -f (the same folders)" \
  "$(dec2 "$r")  ($(ms "$both_us") / $(ms "$ls_med") ms)" "<= 3" "$(held scan-check "$r" "$(met "$r" '<=' 300)")"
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
# The whole dry run (one reading of each folder, shared by the selection, the
# check pass and the plan; each source's access rights; the plan printed)
# against one ls -f (from 4.).
r=$(ratio100 "$ms20" "$ls_med")
result "dry run / ls -f, $many files (the same folders)" \
  "$(dec2 "$r")  ($(ms "$ms20") / $(ms "$ls_med") ms)" "<= 3" "$(held dry-run "$r" "$(met "$r" '<=' 300)")"
result "dry run, 5000 maps / 20 maps" \
  "$(ratio "$ms5000" "$ms20")  ($(ms "$ms5000") / $(ms "$ms20") ms)" "~1, constant per file" \
  "$(met "$(ratio100 "$ms5000" "$ms20")" '<=' 110)"

echo
echo "6. Peak memory of a whole run over $many files"
rm -rf "$out"; mkdir -p "$out"; fresh_state
if /usr/bin/time -v -o "$data/time.txt" "$cli" --map-file "$data/maps20.dat" --output "$out/run" \
  "${many_dirs[@]}" >/dev/null; then
  rss=$(grep 'Maximum resident set size' "$data/time.txt" | tr -dc 0-9)
  wall=$(grep 'Elapsed (wall clock)' "$data/time.txt" | sed 's/.*: //')
  result "peak memory, $many-file run" "$((rss / 1024)) MiB  (wall $wall)" "< 64 MiB" \
    "$(held memory-run "$((rss * 100 / 1024))" "$(met "$rss" '<' 65536)")"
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

# --- 8. a slow USB stick -------------------------------------------------------

echo
echo "8. A slow stick: 120 MB through the main window onto a disk held to 20 MiB/s"
slow_skip=
slow_throttle=/sys/fs/cgroup/blkio/blkio.throttle.write_bps_device
if [ $size = tiny ]; then
  slow_skip="not in a --tiny run"
elif [ "$(id -u)" -ne 0 ]; then
  slow_skip="making a loop image and throttling it needs root"
elif [ ! -w "$slow_throttle" ]; then
  slow_skip="no v1 block cgroup throttle ($slow_throttle)"
elif ! command -v mkfs.ext4 >/dev/null || ! command -v losetup >/dev/null; then
  slow_skip="mkfs.ext4 or losetup is missing"
fi
slow_loop= slow_dev=
slow_mnt=$data/slow-mnt
slow_img=$data/slow.img
slow_cleanup() {
  if [ -n "$slow_dev" ]; then
    echo "$slow_dev 0" >"$slow_throttle" 2>/dev/null || true
    slow_dev=
  fi
  if [ -n "$slow_loop" ]; then
    umount "$slow_mnt" 2>/dev/null || true
    losetup -d "$slow_loop" 2>/dev/null || true
    slow_loop=
  fi
  rm -f "$slow_img"
}
if [ -z "$slow_skip" ]; then
  # Thirty shots of 4 MB: the throttle holds every write to the loop device,
  # the system's own write-back included (it is set on the root group). The
  # image is made whole at once: ext4 would otherwise go on writing its inode
  # tables in the background, through the same throttle. Direct I/O to the
  # image's file, so that a flush of the stick does not wait for the disk
  # under it to write out the stick's whole cache.
  slow_src=$data/slow-shots
  if [ ! -d "$slow_src" ]; then
    mkdir -p "$slow_src.part"
    for ((i = 0; i < 30; i++)); do
      head -c 4000000 /dev/urandom >"$slow_src.part/$(printf 'harbor%04d.jpg' "$i")"
    done
    mv "$slow_src.part" "$slow_src"
  fi
  trap slow_cleanup EXIT
  truncate -s 512M "$slow_img"
  if mkfs.ext4 -q -F -E lazy_itable_init=0,lazy_journal_init=0 "$slow_img" && slow_loop=$(losetup -f --show --direct-io=on "$slow_img") &&
     mkdir -p "$slow_mnt" && mount "$slow_loop" "$slow_mnt" &&
     slow_dev=$(lsblk -dno MAJ:MIN "$slow_loop" | tr -d ' ') &&
     echo "$slow_dev $((20 << 20))" >"$slow_throttle"; then
    cat "$slow_src"/* >"$data/slow-stream.bin"
    slow_rounds=$((rounds < 3 ? rounds : 3))
    dev_t=() win_t=() still_t=() tail_t=()
    for ((r = 0; r < slow_rounds; r++)); do
      rm -rf "$slow_mnt/run" "$slow_mnt/dd.bin"; sync
      t0=$(now_us)
      dd if="$data/slow-stream.bin" of="$slow_mnt/dd.bin" bs=8M oflag=direct conv=fsync status=none
      dev_t+=($(($(now_us) - t0)))
      rm -f "$slow_mnt/dd.bin"; sync
      o=$("$bench_window" --maps harbor --output "$slow_mnt/run" "$slow_src")
      win_t+=("$(ms_to_us "$(sed -n 's/^run_ms //p' <<<"$o")")")
      still_t+=("$(ms_to_us "$(sed -n 's/^caption_still_ms //p' <<<"$o")")")
      tail_t+=("$(ms_to_us "$(sed -n 's/^full_to_report_ms //p' <<<"$o")")")
    done
    # The check on the device: every copy read back from the stick (reads
    # are not throttled: the check's cost here is the reading of a stick
    # that reads fast, the flush before it is the same).
    chk_t=() nochk_t=()
    for ((r = 0; r < slow_rounds; r++)); do
      for v in --verify --no-verify; do
        rm -rf "$slow_mnt/run"; sync
        t0=$(now_us)
        "$cli" "$v" --maps harbor --output "$slow_mnt/run" "$slow_src" >/dev/null
        if [ "$v" = --verify ]; then chk_t+=($(($(now_us) - t0))); else nochk_t+=($(($(now_us) - t0))); fi
      done
    done
    rm -rf "$slow_mnt/run"
    result "slow stick: sorvind-cli checked on the device / unchecked" \
      "$(ratio "$(median "${chk_t[@]}")" "$(median "${nochk_t[@]}")")  ($(ms "$(median "${chk_t[@]}")") / $(ms "$(median "${nochk_t[@]}")") ms)"
    r=$(ratio100 "$(median "${win_t[@]}")" "$(median "${dev_t[@]}")")
    result "slow stick: window run / the device's own time (dd)" \
      "$(dec2 "$r")  ($(ms "$(median "${win_t[@]}")") / $(ms "$(median "${dev_t[@]}")") ms)" \
      "<= 1.03" "$(held slow-stick "$r" "$(met "$r" '<=' 103)")"
    worst=$(printf '%s\n' "${still_t[@]}" | sort -n | tail -1)
    result "slow stick: longest time the caption stands still" \
      "$(ms "$worst") ms" "<= 1 s" "$(met "$worst" '<=' 1000000)"
    worst=$(printf '%s\n' "${tail_t[@]}" | sort -n | tail -1)
    result "slow stick: the caption's 100% to the report" \
      "$(ms "$worst") ms" "<= 1 s" "$(met "$worst" '<=' 1000000)"
  else
    echo "  (skipped: the throttled image could not be made, mounted or throttled)"
  fi
  slow_cleanup
  trap - EXIT
else
  echo "  (skipped: $slow_skip)"
fi

# --- collections that grow -----------------------------------------------------

# A collection as gatherings leave it: held shots of three maps, numbered from
# 0000 each, of 50 to 400 KB of random bytes (so that sizes rarely meet by
# chance, as a game's JPEGs); and a folder of gathered shots numbered as the
# game numbers them, the first half copies of shots the collection holds, the
# other half new. new.txt lists the new ones; held.txt every name held.
make_collection() {
  local root=$1 n=$2 m=$3 maps=(harbor mill quay) i map k size
  rm -rf "$root"
  mkdir -p "$root/collection" "$root/shots"
  RANDOM=4099
  local -A next=()
  for ((i = 0; i < n; i++)); do
    map=${maps[i % 3]}
    size=$((50000 + (RANDOM * 32768 + RANDOM) % 350000))
    head -c "$size" /dev/urandom >"$root/collection/$(printf '%s%04d.jpg' "$map" $((i / 3)))"
  done
  for ((i = 0; i < m; i++)); do
    map=${maps[i % 3]}
    k=${next[$map]:-0}; next[$map]=$((k + 1))
    local shot
    shot=$root/shots/$(printf '%s%04d.jpg' "$map" "$k")
    if ((i < m / 2)); then
      # The same map's shot, spread over the collection.
      cp "$root/collection/$(printf '%s%04d.jpg' "$map" $(((i / 3) * (n / m))))" "$shot"
    else
      size=$((50000 + (RANDOM * 32768 + RANDOM) % 350000))
      head -c "$size" /dev/urandom >"$shot"
      printf '%s\n' "$shot" >>"$root/new.txt"
    fi
  done
  ls -f "$root/collection" | sort >"$root/held.txt"
  touch "$root/.complete"
}

# A collection of many empty shots (every one the same size, so each is read)
# and a gathering of as many empty ones as new ones of a few bytes.
make_big_collection() {
  local root=$1 n=$2 m=$3 map
  rm -rf "$root"
  mkdir -p "$root/collection" "$root/shots"
  for map in harbor mill quay dunes; do
    seq -f "$root/collection/$map%04g.jpg" 0 $((n / 4 - 1))
  done | xargs -d '\n' touch
  seq -f "$root/shots/harbor%04g.jpg" 0 $((m / 2 - 1)) | xargs -d '\n' touch
  for ((i = 0; i < m / 2; i++)); do
    head -c 16 /dev/urandom >"$root/shots/$(printf 'mill%04d.jpg' "$i")"
  done
  ls -f "$root/collection" | sort >"$root/held.txt"
  touch "$root/.complete"
}

grow_dir=$data/collection-$held-$gathered
big_dir=$data/collection-$many
for pair in "$grow_dir make_collection $held $gathered" "$big_dir make_big_collection $many 2000"; do
  read -r dir maker n m <<<"$pair"
  if [ ! -e "$dir/.complete" ]; then
    echo "  making a collection of $n shots and a gathering of $m..."
    "$maker" "$dir" "$n" "$m"
  fi
done
sync

# The digests a run keeps, in a cache of the bench's own.
bench_cache=$data/cache
grow_run() {
  XDG_CACHE_HOME=$bench_cache "$cli" --continue --maps harbor,mill,quay \
    --output "$grow_dir/collection" "$grow_dir/shots" >/dev/null
}
# Back to the collection as made (in DIR, default the one of 8.): the copies
# of the last run go.
grow_reset() {
  local dir=${1:-$grow_dir}
  (cd "$dir/collection" && ls -f | sort | comm -23 - "$dir/held.txt" | xargs -d '\n' -r rm -f)
}
prep_cold() { grow_reset; rm -rf "$bench_cache"; }
run_cold() { grow_run; }
prep_warm() { grow_reset; }
run_warm() { grow_run; }
run_cpnew() {
  mkdir -p "$out/cp"
  xargs -d '\n' -r -a "$grow_dir/new.txt" cp -t "$out/cp"
  sync -f "$out"
}

echo
echo "9. A gathering of $gathered shots, half of them in a collection of $held already, against cp + sync -f of the new half"
new_count=$(wc -l <"$grow_dir/new.txt")
new_bytes=$(tr '\n' '\0' <"$grow_dir/new.txt" | du -cb --files0-from=- | tail -1 | cut -f1)
echo "  the new half: $new_count files, $((new_bytes / 1048576)) MiB"
xargs -d '\n' -r -a "$grow_dir/new.txt" cat >/dev/null
cat "$grow_dir"/collection/* "$grow_dir"/shots/* >/dev/null
# A first run fills the cache for the warm rounds.
prep_cold; grow_run; grow_reset
time_tools 0 warm cold cpnew
grow_reset
made=$(XDG_CACHE_HOME=$bench_cache "$cli" --dry-run --continue --maps harbor,mill,quay \
  --output "$grow_dir/collection" "$grow_dir/shots" 2>/dev/null | grep -c ' -> ' || true)
result "  copies made (want $new_count)" "$made"
r=$(ratio100 "${med[warm]}" "${med[cpnew]}")
result "into a collection / (cp + sync -f) of the new, warm cache" \
  "$(dec2 "$r")  ($(ms "${med[warm]}") / $(ms "${med[cpnew]}") ms)" "<= 1.2" "$(held collection "$r" "$(met "$r" '<=' 120)")"
result "  the same, the cache of digests empty" \
  "$(ratio "${med[cold]}" "${med[cpnew]}")  ($(ms "${med[cold]}") ms)"
rm -rf "$bench_cache"

echo
echo "10. Peak memory of a gathering into a collection of $many shots"
rm -rf "$bench_cache"; fresh_state
if XDG_CACHE_HOME=$bench_cache /usr/bin/time -v -o "$data/time.txt" "$cli" --continue \
  --maps harbor,mill --output "$big_dir/collection" "$big_dir/shots" >/dev/null; then
  rss=$(grep 'Maximum resident set size' "$data/time.txt" | tr -dc 0-9)
  wall=$(grep 'Elapsed (wall clock)' "$data/time.txt" | sed 's/.*: //')
  result "peak memory, into a $many-shot collection" "$((rss / 1024)) MiB  (wall $wall)" \
    "< 64 MiB" "$(held memory-collection "$((rss * 100 / 1024))" "$(met "$rss" '<' 65536)")"
else
  result "peak memory, into a $many-shot collection" "not measured: the run failed (see above)"
fi
grow_reset "$big_dir"
rm -rf "$bench_cache" "$data/time.txt"; sync

echo
echo "Summary ($(date -u '+%Y-%m-%d %H:%M UTC'), filesystem $fstype, $(nproc) cores)"
if [ $size = tiny ]; then
  echo "  (a --tiny run only shows that every bench program works: its figures mean nothing)"
fi
printf '  %s\n' "${results[@]}" | tee "$build/bench-results.txt"
