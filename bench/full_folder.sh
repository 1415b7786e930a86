#!/usr/bin/env bash
# What a start costs beside the other files of its folder: a one-case
# refresh run of the interior column (examples/interior_column_01.INP as
# component "ic") in a folder of its own, beside 10,000 and beside 20,000
# other components' input files (empty cNNNNN_01.INP), started in that
# folder with its bare identifier, as a user starts it:
#
#   instructions  callgrind's count of each run (the machine's load does not
#                 move it)
#   time          hyperfine runs the three one after the other in one call
#                 (a refresh run that wrote its report ends with 1);
#                 the ratio of each run's CPU time (user and system, means)
#                 and of its wall time (medians) to the run in its own folder
#
#   bench/full_folder.sh [build folder, default build] [runs, default 100]
#
# Needs valgrind and hyperfine (tools/install_packages.sh installs both) and
# the target torva of an optimised build. The goal: beside 20,000 files a
# start costs no more than 1.1 times a start in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-100}
case $build in
  /*) torva=$build/app/torva ;;
  *) torva=$PWD/$build/app/torva ;;
esac
[ -x "$torva" ] || { echo "full_folder.sh: $torva is missing (build it first)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DATA=$PWD/hostenv/DATA EXEC=$PWD/hostenv/EXEC DRAM=$PWD/hostenv/DRAM
export TORVA_PRIVAT_DATAPATH=$PWD/hostenv/EXEC/9K-TORVA TEMP=$work/temp
mkdir -p "$work/temp"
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

hyperfine -N -i -w 5 -r "$runs" --export-csv "$work/times.csv" \
  "env -C $work/f0 $torva ic 0 1 0 -refresh" \
  "env -C $work/f10000 $torva ic 0 1 0 -refresh" \
  "env -C $work/f20000 $torva ic 0 1 0 -refresh" >/dev/null
# command,mean,stddev,median,user,system,min,max
awk -F, 'NR == 2 { cpu0 = $5 + $6; wall0 = $4 }
         NR > 1 { printf "beside %5d files: CPU %.3f ms (%.2f of its own folder), wall median %.3f ms (%.2f)\n",
                  (NR - 2) * 10000, 1000 * ($5 + $6), ($5 + $6) / cpu0, 1000 * $4, $4 / wall0 }' \
  "$work/times.csv"
