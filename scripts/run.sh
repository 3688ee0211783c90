#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds Tessamo and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
cd "$root"
cmake --preset normal
cmake --build --preset normal -j"$(nproc)" --target tessamo
exec "$root/build/app/tessamo"
