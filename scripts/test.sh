#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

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

# The same suite once more, built with the address and undefined-behaviour
# sanitizers, in a build folder of its own. Leaks are checked at exit; the
# suppressions name only the toolkit's and the system's own leaks, and complete
# stacks (slow unwinding) let them match those exactly. The package is not built
# from a sanitized binary, and valgrind cannot run one. The random model tests run
# shorter sequences here; the first pass runs the long ones.
sanitize="$root/build-sanitize"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAMO_SANITIZE=ON -DTESSAMO_BUILD_BENCH=OFF
cmake --build "$sanitize" -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
LSAN_OPTIONS=suppressions="$root/tests/sanitizers/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
TESSAMO_MODEL_EVENTS=20000 TESSAMO_XMODEL_EVENTS=5000 \
  ctest --test-dir "$sanitize" --output-on-failure -j"$(nproc)" -LE 'package|valgrind'
