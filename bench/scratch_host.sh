# Sourced from the top folder by the benchmark scripts: a scratch folder
# $work, removed on exit, and the shipped host tree as the program's
# environment, with its scratch folder TEMP inside $work.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DATA=$PWD/hostenv/DATA EXEC=$PWD/hostenv/EXEC DRAM=$PWD/hostenv/DRAM
export TORVA_PRIVAT_DATAPATH=$PWD/hostenv/EXEC/9K-TORVA TEMP=$work/temp
mkdir -p "$work/temp"
