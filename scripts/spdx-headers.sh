#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the licence header (SPDX-FileCopyrightText and SPDX-License-Identifier) at
# the top of every file that has none yet, with reuse's own annotate command, in
# the comment style of the file's kind. Files that already name their licence are
# left alone, so this can be run again whenever files are added.
#
# Pictures, Markdown, JSON and the Debian changelog and copyright files carry no
# header: .reuse/dep5 covers them. A file of a kind this script does not know is
# named on standard error and makes it exit with 1: give it a header by hand (or
# a line in .reuse/dep5), and `reuse lint` will agree.
#
# Usage: scripts/spdx-headers.sh [FILE...]    (default: every file git knows of)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v reuse >/dev/null || {
  echo "reuse is missing (Debian package reuse)" >&2
  exit 1
}

if [[ $# -gt 0 ]]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files)
fi

holder="The Tessamo developers"
tag=SPDX-License-Identifier
unknown=0
annotate() {
  local license=$1 style=$2 file=$3
  reuse annotate --copyright "$holder" --license "$license" --style "$style" \
    --no-replace --skip-existing "$file" >/dev/null
}

for f in "${files[@]}"; do
  [[ -f $f ]] || continue
  case $f in
    LICENSE | LICENSES/* | .reuse/*) continue ;;
    *.png | *.md | *.json | packaging/changelog.in | packaging/copyright) continue ;;
  esac
  # Done already (reuse would skip it too, but this also covers the kinds it
  # cannot write, such as the man page).
  grep -q "$tag:" "$f" && continue
  case $f in
    # AppStream wants its metadata under a licence as free as CC0.
    *.metainfo.xml.in) annotate CC0-1.0 html "$f" ;;
    *.ui | *.xml | *.xml.in | *.qrc) annotate GPL-3.0-or-later html "$f" ;;
    *.cpp | *.h) annotate GPL-3.0-or-later c "$f" ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.desktop | *.supp | .gitignore)
      annotate GPL-3.0-or-later python "$f" ;;
    *)
      if [[ $(head -c2 "$f") == '#!' ]]; then
        annotate GPL-3.0-or-later python "$f"
      else
        echo "no header style known for $f: add its licence header by hand" >&2
        unknown=1
      fi
      ;;
  esac
done
exit $unknown
