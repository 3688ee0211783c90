#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's checks of the package made by build_deb.sh: lintian may report
# information (shown here) but no error and no warning.
# Usage: test_lintian.sh LINTIAN DEB_DIR
set -euo pipefail
lintian=$1 deb_dir=$2

debs=("$deb_dir"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || {
  echo "FAIL: expected one .deb in $deb_dir, found: ${debs[*]}" >&2
  exit 1
}
# --fail-on makes lintian's exit status say whether a tag of those kinds came up;
# every tag is printed, the informational ones too.
status=0
"$lintian" --fail-on error,warning --display-info --tag-display-limit 0 "${debs[0]}" || status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: lintian reports errors or warnings (exit status $status)" >&2
  exit 1
fi
echo "PASS: lintian reports no error and no warning on $(basename "${debs[0]}")"
