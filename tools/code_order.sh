#!/usr/bin/env bash
# Writes app/code_order.ld, the order in which the optimised link places the
# program's functions: those that the usage run and the one-case refresh runs
# of the examples execute, most widely run first. Together they fill a few
# consecutive 64 KB blocks of the code, so that a short run faults in few code
# pages; everything not listed follows in link order.
#
#   tools/code_order.sh [BUILD]      BUILD: an optimised build folder, default build-rel
#
# Needs valgrind (callgrind). Run it again after larger changes to the code the
# runs execute: a name that is no longer there is skipped by the linker, and a
# function missing from the list only lies farther away. The list never
# changes what the program does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bin=$root/${1:-build-rel}/app/torva
[ -x "$bin" ] || { echo "code_order: no program $bin (build it first)"; exit 2; }
command -v valgrind >/dev/null || { echo "code_order: needs valgrind"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DATA=$root/hostenv/DATA EXEC=$root/hostenv/EXEC DRAM=$root/hostenv/DRAM
export TORVA_PRIVAT_DATAPATH=$root/hostenv/EXEC/9K-TORVA TEMP=$work/temp
unset TORVA_SCRIPT
mkdir -p "$work/temp"

# Function names as the linker knows them (mangled) from callgrind's output.
profile() {  # profile NAME DIR ARGS...: runs the program in DIR
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && valgrind -q --tool=callgrind --demangle=no --dump-instr=no \
     --callgrind-out-file="$work/$name.cg" "$bin" "$@" >/dev/null 2>&1) || true
}
profile usage "$work"
for f in examples/*_01.INP; do
  n=$(basename "$f" _01.INP)
  mkdir -p "$work/$n"
  cp "$f" "$work/$n/c_01.INP"
  profile "$n" "$work/$n" c 0 1 0 -refresh
done
mkdir -p "$work/footing"
bash bench/footing_cases.sh 1 "$work/footing/c_01.INP"
profile footing "$work/footing" c 0 1 0 -refresh

# Each profile names an object or function once in full as "(id) name" and
# later by "(id)" alone; a function's costs follow its "fn=" line under the
# object of the last "ob=" line (valgrind names the code outside the section
# .text, the placed functions, as "???"); "'2" marks a recursive call's level. Left out:
# code without a symbol (a bare address, callgrind's "(below main)"), the
# start-up code and the cold parts of functions, which the linker gathers in
# sections of their own.
for cg in "$work"/*.cg; do
  awk -v prog="$bin" '
    function name(s, ids,   id) {
      if (match(s, /^\([0-9]+\)/)) {
        id = substr(s, 2, RLENGTH - 2)
        if (RLENGTH < length(s)) ids[id] = substr(s, RLENGTH + 2)
        return ids[id]
      }
      return s
    }
    /^c?ob=/ { o = name(substr($0, index($0, "=") + 1), obs); if (/^ob=/) ob = o; next }
    /^c?fn=/ { f = name(substr($0, index($0, "=") + 1), fns); if (/^fn=/ && (ob == prog || ob == "???")) print f; next }
  ' "$cg" | sed "s/'[0-9]*\$//" | sort -u
done | grep -v -E '^(0x|\(|_GLOBAL__sub_I_)|\.cold$' | sort | uniq -c | sort -k1,1nr -k2,2 | sed -E 's/^ *[0-9]+ //' >"$work/order"

# A linker script that GNU ld adds to its own: one line per function, its
# section as -ffunction-sections names it, in the order of the list. A
# constructor or destructor that callgrind names as the complete object's
# (C1, D1) lies in the section of the base object's (C2, D2), which it aliases.
{
  echo "/* Written by tools/code_order.sh: the functions the short runs execute, placed first. */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.run_first :"
  echo "  {"
  echo "    /* The C runtime's start and exit code. */"
  echo "    *crt1.o(.text)"
  echo "    *crtbegin*.o(.text)"
  echo "    *libc_nonshared.a:*(.text .text.*)"
  echo "    /* The program's functions, most widely run first. */"
  awk '{ print; if ($0 ~ /[CD]1E/) { gsub(/C1E/, "C2E"); gsub(/D1E/, "D2E"); print } }' "$work/order" |
    awk '!seen[$0]++' | sed 's/.*/    *(.text.&)/'
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} >app/code_order.ld
echo "code_order: $(wc -l <"$work/order") functions in app/code_order.ld"
