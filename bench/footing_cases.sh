#!/usr/bin/env bash
# Writes the example footing (examples/single_footing_01.INP) with N load
# cases to OUT: V_Ed from 1000 to 1400 kN, M_Ed,x from -150 to 150 kNm and
# M_Ed,y from -100 to 100 kNm in cycles of 17, 7 and 5 cases, as the
# footing benchmark loads it.
#
#   bench/footing_cases.sh 1000 /tmp/f1000/column_01.INP
set -euo pipefail
n=${1:?number of load cases}
out=${2:?output file}
here=$(cd "$(dirname "$0")" && pwd)
awk -v n="$n" '
  skip > 0 { skip--; next }
  /^# Belastung/ {
    print
    printf " %d \n", n
    for (i = 0; i < n; i++)
      printf " %d  LK%d  %e  %e  %e  0.000000e+000  0.000000e+000  0.000000e+000  0 \n", \
        i + 1, i + 1, 1000.0 + 400.0 * (i % 17) / 16.0, 150.0 * ((i % 7) - 3) / 3.0, \
        100.0 * ((i % 5) - 2) / 2.0
    getline count
    skip = count + 0
    next
  }
  { print }
' "$here/../examples/single_footing_01.INP" > "$out.tmp"
mv "$out.tmp" "$out"
