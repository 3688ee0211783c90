#!/usr/bin/env bash
# Installs what is missing, builds Tessamo with its tests and runs every test.
# Widget tests run on Qt's offscreen platform; the end-to-end tests start their own
# virtual X server, so no display is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
