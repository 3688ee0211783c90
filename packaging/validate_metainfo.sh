#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Validates AppStream metadata offline, as software centres and lintian do: the
# validator's errors and warnings fail it, its infos and pedantic remarks do not.
# Tessamo has no web site of its own, so its metadata names no homepage; AppStream
# 1.0 and later warn of that (url-homepage-missing, a tag that 0.16, on Debian 12,
# does not know and would refuse to override). That one warning counts as an info.
# Usage: validate_metainfo.sh METAINFO
set -euo pipefail
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
override=()
if dpkg --compare-versions "${version:-0}" ge 1.0; then
  override=(--override=url-homepage-missing=info)
fi
exec appstreamcli validate --no-net "${override[@]}" "$1"
