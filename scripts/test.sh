#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds Tessamo with its tests and runs every test.
# Widget tests run on Qt's offscreen platform; the end-to-end tests start their own
# virtual X server, so no display is needed.
#   test.sh                 the normal pass, then the sanitized one
#   test.sh --normal-only   the normal pass alone
set -euo pipefail
passes=all
[[ ${1:-} == --normal-only ]] && passes=normal
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
cd "$root"
# Runs one step and says how long it took, for the record of a CI run.
timed() { # what command...
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $what took $((SECONDS - start)) s"
}
source "$root/scripts/compiler-cache.sh"
# Warnings are errors here, as in CI.
cmake --preset normal -DTESSAMO_WERROR=ON
timed "the build" cmake --build --preset normal -j"$(nproc)"
timed "the tests" ctest --preset normal -j"$(nproc)"
if [[ $passes == normal ]]; then
  du -sh build
  exit 0
fi

# The same suite once more, built with the address and undefined-behaviour
# sanitizers, in a build folder of its own. Leaks are checked at exit; the
# suppressions name only the toolkit's and the system's own leaks, and complete
# stacks (slow unwinding) let them match those exactly. The package is not built
# from a sanitized binary, and valgrind cannot run one. The random model tests run
# shorter sequences here; the first pass runs the long ones. (CMakePresets.json)
cmake --preset sanitize -DTESSAMO_WERROR=ON
timed "the sanitized build" cmake --build --preset sanitize -j"$(nproc)"
timed "the sanitized tests" ctest --preset sanitize -j"$(nproc)"
du -sh build build-sanitize
