#!/usr/bin/env bash
# Installs what is missing, builds everything twice with warnings as errors (once with
# AddressSanitizer and UndefinedBehaviorSanitizer, once without, as the host is shipped) and
# runs every test in both builds; then builds the fuzz targets with clang and runs each for a
# short while (FUZZ_SECONDS, 30 by default; 0 leaves them out) from a fixed seed, a finding
# failing the run with its input in hexadecimal. JOBS limits the parallel jobs (all cores by
# default), BUILD_DIR names the builds (build/ci, build/ci-plain, build/ci-fuzz).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh

build=${BUILD_DIR:-build/ci}
jobs=${JOBS:-$(nproc)}
# ccache, where the machine has it, for rebuilds; paths are taken from the clone's root, so that
# a clone anywhere shares what another clone compiled.
launcher=$(command -v ccache || true)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The sanitized build compiles at -O1 with line tables only (enough for the sanitizers' reports,
# and about half the compile time of -O2 with full debug information); the plain build is
# optimised as shipped, without debug information.
for sanitize in ON OFF; do
  dir=$build
  flags="-O1 -g1 -DNDEBUG"
  if [ "$sanitize" = OFF ]; then dir=$build-plain; flags="-O2 -DNDEBUG"; fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKN_SANITIZE=$sanitize \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -DKN_WERROR=ON ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
done

fuzz_seconds=${FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then
  # The gcc builds hold the warnings to account; clang warns of more.
  cmake -S . -B "$build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_COMPILER=clang++ -DKN_FUZZ=ON -DKN_SANITIZE=ON \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} >/dev/null
  cmake --build "$build-fuzz" -j"$jobs" --target fuzz_all
  # A fixed seed, so that a run here and a run elsewhere walk the same inputs.
  JOBS=$jobs scripts/fuzz.sh "$build-fuzz" "$fuzz_seconds" -seed=1
fi
