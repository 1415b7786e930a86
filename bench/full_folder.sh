#!/usr/bin/env bash
# What a start costs beside the other files of its folder: a one-case
# refresh run of the interior column (examples/interior_column_01.INP as
# component "ic") in a folder of its own, beside 10,000 and beside 20,000
# other components' input files (empty cNNNNN_01.INP), started in that
# folder with its bare identifier, as a user starts it: the instructions of
# each (callgrind; the machine's load does not move them), then the times
# as ratios to the run in its own folder (bench_full_folder, which runs the
# three in turns, round by round).
#
#   bench/full_folder.sh [build folder, default build] [program to count and
#                        time, default the build's own]
#
# Needs valgrind (tools/install_packages.sh installs it) and the targets
# torva and bench_full_folder of an optimised build. The goal: beside 20,000
# files a start costs no more than 1.1 times a start in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
case $build in
  /*) ;;
  *) build=$PWD/$build ;;
esac
torva=${2:-$build/app/torva}
bench=$build/bench/bench_full_folder
for f in "$torva" "$bench"; do
  [ -x "$f" ] || { echo "full_folder.sh: $f is missing (build it first)"; exit 2; }
done
. bench/scratch_host.sh
for n in 0 10000 20000; do
  mkdir -p "$work/f$n"
  (cd "$work/f$n" && for ((i = 0; i < n; i += 1000)); do
    touch $(seq -f "c%05g_01.INP" "$i" $((i + 999)))
  done)
  cp examples/interior_column_01.INP "$work/f$n/ic_01.INP"
  # A first run writes the report, so that each counted run replaces one.
  (cd "$work/f$n" && "$torva" ic 0 1 0 -refresh >/dev/null || true)
done

for n in 0 10000 20000; do
  count=$(cd "$work/f$n" && { valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$torva" ic 0 1 0 -refresh 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  printf 'beside %5d files: %d instructions\n' "$n" "$count"
done

TORVA_BENCH_PROGRAM=$torva "$bench" --benchmark_counters_tabular=true
