#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's checks of the package made by build_deb.sh: lintian may report
# information (shown here) but no error and no warning. Its check of the AppStream
# metadata is the validator's, here run by validate_metainfo.sh on the package's own
# file, which counts the missing homepage as the information it is.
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "${debs[0]}" "$work"
for metainfo in "$work"/usr/share/metainfo/*.xml; do
  "$(dirname "$0")/validate_metainfo.sh" "$metainfo" || {
    echo "FAIL: appstreamcli rejects $(basename "$metainfo")" >&2
    exit 1
  }
done
# Lintian 2.116 (Debian 12) does not run the validator and knows no such tag.
suppress=()
if lintian-explain-tags --list-tags 2>/dev/null | grep -x appstream-metadata-validation-failed >/dev/null; then
  suppress=(--suppress-tags appstream-metadata-validation-failed)
fi
status=0
"$lintian" --fail-on error,warning --display-info --tag-display-limit 0 "${suppress[@]}" "${debs[0]}" \
  || status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: lintian reports errors or warnings (exit status $status)" >&2
  exit 1
fi
echo "PASS: lintian reports no error and no warning on $(basename "${debs[0]}")"
