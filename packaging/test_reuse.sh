#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `reuse lint` over the source tree: every file names its copyright and licence,
# in its first lines (scripts/spdx-headers.sh writes them) or in .reuse/dep5, and
# every licence named is in LICENSES/. reuse tells sources from build folders by
# what git ignores, so outside a git checkout (an unpacked source archive) it
# cannot judge, and the test is skipped.
# Usage: test_reuse.sh REUSE SOURCE_DIR
set -euo pipefail
reuse=$1 source=$2

if ! command -v git >/dev/null; then
  echo "SKIP: git is missing (reuse needs git to leave build folders out)"
  exit 77
fi
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $source is not a git checkout (reuse needs git to leave build folders out)"
  exit 77
fi
"$reuse" --root "$source" lint
