#!/usr/bin/env bash
# What confirming a sheet costs on the example footing with 1000 load cases
# (bench/footing_cases.sh): the instructions (callgrind) of a scripted run
# that opens the sheet, confirms it unchanged and ends without saving, for
# the geometry, parameter and load sheets, and of the run that ends at once
# (the start, the reading of the input and the end). A sheet's confirmation
# is its run less that one.
#
#   bench/sheet_confirm.sh [build folder, default build]
#
# Needs valgrind (tools/install_packages.sh installs it) and the target
# torva of an optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
torva=$PWD/$build/app/torva
[ -x "$torva" ] || { echo "sheet_confirm.sh: $torva is missing (build it first)"; exit 2; }
. bench/scratch_host.sh
mkdir -p "$work/run"
bench/footing_cases.sh 1000 "$work/run/column_01.INP"
end=$'sheet 8\nswitch 0\nsheet 1\n'
count() {
  printf '%s' "$1$end" > "$work/script.txt"
  { (cd "$work/run" && TORVA_SCRIPT="$work/script.txt" valgrind --tool=callgrind \
      --callgrind-out-file=/dev/null "$torva" column 0 1 0 2>&1 >/dev/null) || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
none=$(count "")
printf 'ended at once: %d instructions\n' "$none"
for sheet in "geometry:sheet 1"$'\n'"sheet 60" "parameters:sheet 3"$'\n'"sheet 200" \
             "loads:sheet 4"$'\n'"sheet 200"; do
  name=${sheet%%:*}
  n=$(count "${sheet#*:}"$'\n')
  printf '%s sheet confirmed: %d instructions (%d for the sheet)\n' "$name" "$n" $((n - none))
done
