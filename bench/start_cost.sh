#!/usr/bin/env bash
# What a start costs beside what stands in its folder already: a one-case
# refresh run of the interior column (examples/interior_column_01.INP as
# component "ic"), each case in a folder of its own, the report put back
# before each counted run (the run replaces it):
#
#   no report        no report stands (the measure of the others)
#   own report       beside the report of the run before (18 KB)
#   65,000 lines     beside a report of 65,000 lines (the report's blocks
#                    over and over, its drawings among them)
#   250 MB list      beside its own report that includes the host's list of
#                    all load cases (#INCLUDE %PROJ%_drstlkm.OLI), 250 MB
#   10,000 includes  beside its own report that includes 10,000 small lists
#   20,000 files     beside its own report and 20,000 empty input files of
#                    other components
#
# and a view (oli_view) of the report that includes 10,000 small lists and
# of one that includes a 10 MB list. Each is given in instructions
# (callgrind; the machine's load does not move them) and peak memory (the
# largest resident set, /usr/bin/time); the views also in bytes read (the
# read(2) calls' sum, strace: a view reads its list once).
#
#   bench/start_cost.sh [build folder, default build] [torva to count,
#                       default the build's own] [oli_view to count, default
#                       the build's own]
#
# Needs valgrind and strace (tools/install_packages.sh installs both) and
# the targets torva and oli_view of an optimised build. The goal: beside any
# report a start takes at most 1.05 times the instructions and at most 1 MB
# more memory than with no report standing, and beside 20,000 files what it
# takes in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
case $build in
  /*) ;;
  *) build=$PWD/$build ;;
esac
torva=${2:-$build/app/torva}
view=${3:-$build/app/oli_view}
for f in "$torva" "$view"; do
  [ -x "$f" ] || { echo "start_cost.sh: $f is missing (build it first)"; exit 2; }
done
. bench/scratch_host.sh

# The report of a first run, the blocks of which the big lists repeat.
mkdir -p "$work/seed"
cp examples/interior_column_01.INP "$work/seed/ic_01.INP"
(cd "$work/seed" && "$torva" ic 0 1 0 -refresh >/dev/null 2>&1 || true)
own=$work/seed/ic_01.OLI
[ -s "$own" ] || { echo "start_cost.sh: the first run wrote no report"; exit 2; }

# A file of size bytes made of the report's blocks over and over.
grow() {
  local out=$1 size=$2
  cp "$own" "$out"
  while [ "$(stat -c %s "$out")" -lt "$size" ]; do
    cat "$out" "$out" >"$out.2"
    mv "$out.2" "$out"
  done
  truncate -s "$size" "$out"
}

cases=("no report" "own report" "65,000 lines" "250 MB list" "10,000 includes" "20,000 files")
folder() { echo "$work/case$1"; }
for i in "${!cases[@]}"; do
  mkdir -p "$(folder "$i")"
  cp examples/interior_column_01.INP "$(folder "$i")/ic_01.INP"
done
cp "$own" "$work/report1"
grow "$work/lines" $((4 * 1024 * 1024))
head -n 65000 "$work/lines" >"$work/report2"
{ cat "$own"; printf '#INCLUDE\n%%PROJ%%_drstlkm.OLI\n'; } >"$work/report3"
grow "$(folder 3)/_drstlkm.OLI" $((250 * 1024 * 1024))
{
  cat "$own"
  for ((k = 1; k <= 10000; k++)); do printf '#INCLUDE\n%%PROJ%%l%05d.OLI\n' "$k"; done
} >"$work/report4"
(cd "$(folder 4)" && for ((k = 1; k <= 10000; k++)); do
  printf -v name 'l%05d.OLI' "$k"
  printf '#SHOWPARA\n0x0\n3\n-1\n Liste %d\n#END_OF_TEXT\n0x0\n-1\n' "$k" >"$name"
done)
cp "$own" "$work/report5"
(cd "$(folder 5)" && for ((i = 0; i < 20000; i += 1000)); do
  touch $(seq -f "c%05g_01.INP" "$i" $((i + 999)))
done)

# Puts case i's report in place (none for the first).
place() {
  rm -f "$(folder "$1")/ic_01.OLI"
  [ "$1" -eq 0 ] || cp "$work/report$1" "$(folder "$1")/ic_01.OLI"
}
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
peak_kb() {
  { /usr/bin/time -f 'peak %M' "$@" 2>&1 >/dev/null || true; } | sed -n 's/^peak \([0-9]*\)$/\1/p'
}

printf '%-18s %14s %8s %12s\n' "refresh run" instructions ratio "peak KB"
base=0
for i in "${!cases[@]}"; do
  place "$i"
  count=$(cd "$(folder "$i")" && instructions "$torva" ic 0 1 0 -refresh)
  place "$i"
  peak=$(cd "$(folder "$i")" && peak_kb "$torva" ic 0 1 0 -refresh)
  [ "$i" -eq 0 ] && base=$count
  printf '%-18s %14d %8s %12d\n' "${cases[$i]}" "$count" \
    "$(awk -v a="$count" -v b="$base" 'BEGIN { printf "%.3f", a / b }')" "$peak"
done

# The views: of the report with 10,000 includes, and of one that includes a
# 10 MB list.
mkdir -p "$work/view"
cp "$work/report3" "$work/view/ic_01.OLI"
grow "$work/view/_drstlkm.OLI" $((10 * 1024 * 1024))
cp "$work/report4" "$(folder 4)/ic_01.OLI"
bytes_read() {
  strace -f -e trace=read -o "$work/reads" "$@" >/dev/null 2>&1 || true
  awk '/^[0-9]+ +read\(/ { n = $NF; if (n + 0 > 0) sum += n } END { printf "%d", sum }' \
    "$work/reads"
}
printf '%-18s %14s %12s %14s\n' "view" instructions "peak KB" "bytes read"
for where in "$(folder 4)" "$work/view"; do
  name=$([ "$where" = "$work/view" ] && echo "10 MB list" || echo "10,000 includes")
  count=$(cd "$where" && instructions "$view" ic_01.OLI)
  peak=$(cd "$where" && peak_kb "$view" ic_01.OLI)
  read_bytes=$(cd "$where" && bytes_read "$view" ic_01.OLI)
  printf '%-18s %14d %12d %14d\n' "$name" "$count" "$peak" "$read_bytes"
done
