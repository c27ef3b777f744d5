#!/usr/bin/env bash
# Runs every fuzzer of a build made with KN_FUZZ (cmake/KnFuzz.cmake), JOBS of them at once,
# each from its seeds and its regressions, for a number of seconds:
#   scripts/fuzz.sh BUILD_DIR [SECONDS] [EXTRA LIBFUZZER OPTIONS...]
# An input that crashes a target, hangs it or breaks one of its invariants fails the run: its
# log is shown and the input printed in hexadecimal; it stays in BUILD_DIR/fuzz-findings.
# The corpora grow in BUILD_DIR/fuzz-corpus, so that a later run goes on from there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
seconds=${2:-30}
shift $(($# < 2 ? $# : 2))

findings=$build/fuzz-findings
mkdir -p "$findings" "$build/fuzz-corpus" "$build/fuzz-logs"
# At most JOBS fuzzers at once (all cores by default).
jobs=${JOBS:-$(nproc)}
names=()
for fuzzer in "$build"/bin/fuzz_*; do
  name=${fuzzer##*/fuzz_}
  case $name in seeds_*) continue ;; esac
  corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  # A seed that changed is a new input: the corpus keeps what it learnt besides.
  cp -f "$build/fuzz-seeds/$name"/* "$corpus"/ 2>/dev/null || true
  regressions=()
  [ -d "fuzz/$name/regressions" ] && regressions=("fuzz/$name/regressions")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  (
    rc=0
    # An input that runs a minute is a hang; the slowest known ones take over ten seconds in a
    # sanitized build on a loaded machine, which must not count.
    nice "$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=1536 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$@" "$corpus" "${regressions[@]}" \
      >"$build/fuzz-logs/$name.log" 2>&1 || rc=$?
    echo $rc >"$build/fuzz-logs/$name.rc"
  ) &
  names+=("$name")
done
wait

failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$build/fuzz-logs/$name.rc")" = 0 ]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-logs/$name.log" |
      grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$name: $runs inputs, no finding"
    continue
  fi
  failed=1
  echo "fuzz_$name FAILED; the end of its log:"
  tail -n 40 "$build/fuzz-logs/$name.log"
  for input in "$findings/$name"-*; do
    [ -f "$input" ] || continue
    echo "input $input ($(wc -c <"$input") bytes), in hexadecimal:"
    od -An -v -tx1 "$input" | tr -d ' \n' | fold -w 128
    echo
  done
done
exit $failed
