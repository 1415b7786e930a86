#!/usr/bin/env bash
# Counts of the program's work that do not depend on the machine's load,
# for a change to a reader, a key or a kernel to say what it costs:
#
#   refresh run   a one-case refresh run of the interior column
#                 (examples/interior_column_01.INP): its system calls
#                 (strace -f), the read(2) calls among them, and its
#                 instructions (callgrind)
#   1000 cases    the refresh run of the example footing with 1000 load
#                 cases (bench/footing_cases.sh): its instructions
#   Driver_Silent one run of bench_footing_1000_cases' Driver_Silent (the
#                 verification of 1000 load cases without a report): its
#                 instructions a load case
#
#   bench/instructions.sh [build folder, default build]
#
# Needs strace and valgrind (tools/install_packages.sh installs both), and
# the targets torva and bench_footing_1000_cases of an optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
torva=$PWD/$build/app/torva
bench=$PWD/$build/bench/bench_footing_1000_cases
for f in "$torva" "$bench"; do
  [ -x "$f" ] || { echo "instructions.sh: $f is missing (build it first)"; exit 2; }
done
. bench/scratch_host.sh
mkdir -p "$work/one" "$work/many"
cp examples/interior_column_01.INP "$work/one/"
bench/footing_cases.sh 1000 "$work/many/column_01.INP"

# The instructions callgrind collected (of the functions toggle names, if given).
instructions() {
  local toggle=$1
  shift
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null ${toggle:+--toggle-collect="$toggle"} \
      "$@" 2>&1 >/dev/null || true; } | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# A first run writes the report, so that each counted run replaces one.
(cd "$work/one" && "$torva" interior_column 0 1 0 -refresh >/dev/null || true)
(cd "$work/many" && "$torva" column 0 1 0 -refresh >/dev/null || true)
(cd "$work/one" && strace -f -o "$work/strace.txt" "$torva" interior_column 0 1 0 -refresh \
  >/dev/null || true)
calls=$(grep -cv -e '^[0-9]* *+++' -e '^[0-9]* *---' -e 'resumed>' "$work/strace.txt")
reads=$(grep -c '^[0-9]* *read(' "$work/strace.txt" || true)
one=$(cd "$work/one" && instructions "" "$torva" interior_column 0 1 0 -refresh)
many=$(cd "$work/many" && instructions "" "$torva" column 0 1 0 -refresh)
silent=$(instructions 'Dst_Calc_EC2_Punching*' "$bench" --benchmark_filter='^Driver_Silent' \
  --benchmark_min_time=0)
printf 'refresh run (interior column): %d system calls, %d of them read(2); %d instructions\n' \
  "$calls" "$reads" "$one"
printf 'refresh run (footing, 1000 cases): %d instructions\n' "$many"
printf 'Driver_Silent: %d instructions a load case\n' $((silent / 1000))
