#!/usr/bin/env bash
# Builds the program optimised in build/ and runs it once: a refresh run of
# the example input of an interior column against the shipped host tree
# (hostenv/), in the scratch folder build/example/. Shows the report as text,
# names its pictures (SVG files beside the report) and writes the printed
# report, a PDF of A4 pages, beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/install_packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTORVA_TESTS=OFF -DTORVA_BENCH=OFF
cmake --build build -j"$jobs" --target torva oli_view

# The component "interior_column", process number 1: the program reads
# interior_column_01.INP and writes interior_column_01.OLI. The position
# header is named by the first four characters of the identifier.
run=$root/build/example
rm -rf "$run"
mkdir -p "$run/TEMP"
cp examples/interior_column_01.INP "$run/"
printf '1:Innenst\x81tze Achse B/2\n' >"$run/inte_01.TXT"

export DATA=$root/hostenv/DATA EXEC=$root/hostenv/EXEC DRAM=$root/hostenv/DRAM TEMP=$run/TEMP
export TORVA_PRIVAT_DATAPATH=$root/hostenv/EXEC/9K-TORVA
unset TORVA_SCRIPT
cd "$run"
echo "== torva interior_column 0 1 0 -refresh (in $run)"
status=0
"$root/build/app/torva" interior_column 0 1 0 -refresh || status=$?
echo "== exit code $status (1: the report was written)"
[ "$status" -eq 1 ] || exit 1

echo "== report $run/interior_column_01.OLI"
"$root/build/app/oli_view" interior_column_01.OLI
shopt -s nullglob
pictures=(interior_column_01_zeichnung_*.svg)
if [ ${#pictures[@]} -eq 0 ]; then
  echo "== the report holds no pictures"
else
  echo "== pictures of the report:"
  for p in "${pictures[@]}"; do echo "   $run/$p"; done
fi

# The printed report: oli_view typesets the list as a PDF (no display needed).
"$root/build/app/oli_view" --pdf interior_column_01.pdf interior_column_01.OLI
echo "== printed report (PDF): $run/interior_column_01.pdf"
