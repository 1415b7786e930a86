#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a fixed time.
#
#   bash tools/run_fuzz.sh                      every target, 30 s each
#   FUZZ_SECONDS=3600 bash tools/run_fuzz.sh input_file nad_set
#   FUZZ_MAX_LEN=65536 bash tools/run_fuzz.sh pages   inputs of at most 64 KB
#
# Each target starts from its seeds (fuzz/seeds/<name>, and the examples or
# host files named below) and keeps what it learns in build-fuzz/corpus/<name>,
# so a later run goes on from there. A finding (crash, sanitizer report,
# failed round trip, an input running longer than 10 s) fails the run; its
# input is saved under build-fuzz/findings/ and the command that replays it
# is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
seconds=${FUZZ_SECONDS:-30}
jobs=$(nproc 2>/dev/null || echo 2)
# This is also the clang build: a warning in our code fails the run like a
# finding. Only the fuzz targets and the libraries they take are built
# (instrumented, optimised); every other file of the project (the program,
# the window, tests, benchmarks, tools) is compiled by clang for its
# warnings and errors alone (-fsyntax-only), with the flags its build has.
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVA_FUZZ=ON \
  -DTORVA_TESTS=ON -DTORVA_BENCH=ON >/dev/null
mkdir -p build-fuzz/logs
# The files of the project the fuzz build did not compile, one shell command
# each (their compile commands, to check only), after the moc step of the
# one Qt target that includes its own moc output.
syntax_only_commands() {
  awk -v root="$PWD/" '
    function value(s) {  # of a line "name": "value", as the shell reads it
      sub(/^ *"[a-z]*": "/, "", s); sub(/",?$/, "", s)
      gsub(/\\\\/, "\001", s); gsub(/\\"/, "\"", s); gsub(/\001/, "\\", s); return s
    }
    /^  "directory": / { dir = value($0) }
    /^  "command": / { cmd = value($0) }
    /^  "file": / {
      file = value($0)
      if (index(file, root) != 1) next
      split(cmd, words, " ")
      obj = ""
      for (i = 1; i < length(words); i++) if (words[i] == "-o") obj = words[i + 1]
      if (obj != "" && system("test -e \"" dir "/" obj "\"") == 0) next
      print "cd \"" dir "\" && " cmd " -fsyntax-only"
    }' build-fuzz/compile_commands.json
}
if ! cmake --build build-fuzz -j"$jobs" --target fuzz_targets torva_robot_style_autogen \
       >build-fuzz/logs/build.log 2>&1 ||
   ! syntax_only_commands | xargs -d '\n' -P "$jobs" -n 1 bash -c 'eval "$1"' _ \
       >>build-fuzz/logs/build.log 2>&1; then
  grep -E 'error|PLEASE' build-fuzz/logs/build.log | head -20
  echo "fuzz: the clang build failed (build-fuzz/logs/build.log)"
  exit 1
fi
if grep -q 'warning:' build-fuzz/logs/build.log; then
  grep 'warning:' build-fuzz/logs/build.log | sort -u | head -20
  echo "fuzz: the clang build warns (build-fuzz/logs/build.log)"
  exit 1
fi

declare -A seeds=(
  [input_file]="fuzz/seeds/input_file examples"
  [nad_set]="hostenv/DATA/NAD"
  [output_list]="fuzz/seeds/output_list"
  [host_blocks]="fuzz/seeds/host_blocks"
  [position_header]="fuzz/seeds/position_header"
  [script]="fuzz/seeds/script"
  [pages]="fuzz/seeds/output_list fuzz/seeds/pages"
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(input_file nad_set output_list host_blocks position_header script pages)
# libFuzzer would keep its inputs below 4 KB (or the largest seed) and grow
# that limit step by step; the readers take whole files, so inputs may be of
# any length up to FUZZ_MAX_LEN bytes from the first run on (-len_control=0).
max_len=${FUZZ_MAX_LEN:-1048576}

mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
pids=()
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]+x}" ] || { echo "run_fuzz: no target $t"; exit 2; }
  mkdir -p "build-fuzz/corpus/$t"
  # The first folder takes the inputs the run adds; the seed folders are only read.
  # shellcheck disable=SC2086
  build-fuzz/fuzz/fuzz_$t "build-fuzz/corpus/$t" ${seeds[$t]} -max_total_time="$seconds" \
    -max_len="$max_len" -len_control=0 -timeout=10 -artifact_prefix="build-fuzz/findings/$t-" >"build-fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
  # Never more targets at once than cores.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -Eo 'Done [0-9]+ runs' "build-fuzz/logs/$t.log" | tail -1) in ${seconds} s, no finding"
  else
    failed=1
    found=$(grep -Eo 'Test unit written to [^ ]+' "build-fuzz/logs/$t.log" | tail -1 | cut -d' ' -f5)
    grep -E 'ERROR|SUMMARY|differs|refused|failed' "build-fuzz/logs/$t.log" | head -5 || true
    echo "fuzz_$t: FINDING saved as ${found:-?} (log build-fuzz/logs/$t.log)"
    echo "  replay: build-fuzz/fuzz/fuzz_$t ${found:-<input>}"
  fi
done
[ $failed -eq 0 ] && echo "fuzz: every target ran ${seconds} s without a finding"
exit $failed
