# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the build scripts, with $root the tree: CMake's builds go through
# ccache where it is there, with its cache outside the tree (ccache's own, in
# ~/.cache), so that a fresh clone builds from what an earlier one compiled. Paths
# are taken relative to the tree, wherever it lies. Read at a build folder's first
# configure.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
fi
