#!/usr/bin/env bash
# Installs what is missing, builds the host program without sanitizers and lets it render
# its embedded sample picture.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKN_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target knhost
picture="$PWD/$build/sample.png"
"$build/bin/knhost" render -o "$picture"
echo "The sample picture is $picture"
