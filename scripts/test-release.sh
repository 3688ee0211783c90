#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the test suite on another Debian release, from a Debian machine of any
# release: in a root made from Debian's own packages by mmdebstrap, entered with
# chroot, with this tree's files (committed or not) copied into it.
#   test-release.sh RELEASE            the normal pass (scripts/test.sh --normal-only)
#   test-release.sh RELEASE --all      both passes, as scripts/test.sh runs them
#   test-release.sh RELEASE --shell    a shell in the root, with the tree in /src/tessamo
#   test-release.sh RELEASE --prepare  makes the root where it is missing or stale, no more
#   test-release.sh RELEASE --windows  the Windows build and its tests under Wine
#                                      (scripts/build-windows.sh, scripts/test-windows.sh)
#                                      with the Qt for MinGW that TESSAMO_WINDOWS_QT names,
#                                      mounted read-only at the same path in the root
# RELEASE names a suite of Debian's archive: trixie (Debian 13), testing, ...
#
# The root is kept between runs in TESSAMO_ROOTS/RELEASE (/var/cache/tessamo/RELEASE),
# outside the clone, and made anew where it is missing, unfinished, older than a week
# or made from another archive. Its packages come from the archive that apt on this
# machine uses. The compiler's cache (ccache) lives in the root, so it goes when the
# root's compiler and Qt are replaced.
#
# Everything runs in namespaces of its own (unshare): the root's mounts are private
# to the run and every process started in it ends with it, however the script ends,
# even by SIGKILL. Made as root, or by a user with subordinate ids (/etc/subuid) in
# mmdebstrap's unshare mode; the user's root then belongs to those ids.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
me=test-release.sh
usage() { echo "usage: $0 RELEASE [--all | --shell | --prepare | --windows]" >&2; exit 2; }
[[ $# -ge 1 && $1 != -* ]] || usage
release=$1
case ${2:-} in
  "") run=(bash scripts/test.sh --normal-only) ;;
  --all) run=(bash scripts/test.sh) ;;
  --shell) run=(bash -l) ;;
  --prepare) run=() ;;
  --windows) run=(bash -c 'bash scripts/build-windows.sh && bash scripts/test-windows.sh') ;;
  *) usage ;;
esac
windows_qt=
if [[ ${2:-} == --windows ]]; then
  [[ -n ${TESSAMO_WINDOWS_QT:-} ]] || { echo "$me: --windows needs TESSAMO_WINDOWS_QT, a ready Qt for MinGW" >&2; exit 2; }
  windows_qt=$(realpath "$TESSAMO_WINDOWS_QT")
fi
[[ $release =~ ^[a-z][a-z0-9-]*$ ]] || { echo "$me: '$release' is not the name of a Debian suite" >&2; exit 2; }
roots=${TESSAMO_ROOTS:-/var/cache/tessamo}
[[ $(id -u) -ne 0 && -z ${TESSAMO_ROOTS:-} ]] && roots=${XDG_CACHE_HOME:-$HOME/.cache}/tessamo
root=$roots/$release
max_age_days=7
# How long to wait for another run that holds the root.
lock_wait=${TESSAMO_ROOT_LOCK_WAIT:-1800}

# The archive this machine's apt takes its release from, and its security archive.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
archive_of() { # release
  apt-get indextargets --format '$(RELEASE) $(SITE)' 'Created-By: Packages' 2>/dev/null \
    | awk -v r="$1" '$1 == r { print $2; exit }'
}
mirror=$(archive_of "$codename")
security=$(archive_of "$codename-security")
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-${mirror%/debian}/debian-security}

# A stable release (stable, oldstable, ...) has its updates and security suites
# and a Release file that stays valid; testing and unstable have neither. The
# archive says which the suite is today.
release_file=$(mktemp)
if ! /usr/lib/apt/apt-helper -q download-file "$mirror/dists/$release/Release" "$release_file" >/dev/null 2>&1; then
  rm -f "$release_file"
  echo "$me: $mirror has no suite '$release'" >&2
  exit 2
fi
kind=$(awk '/^Suite:/ { print $2; exit }' "$release_file")
rm -f "$release_file"
sources=("deb $mirror $release main")
apt_options=()
if [[ $kind == *stable ]]; then
  sources+=("deb $mirror $release-updates main" "deb $security $release-security main")
else
  # The archive these machines reach may be a snapshot, whose testing and
  # unstable Release files are past their Valid-Until date.
  apt_options+=(--aptopt='Acquire::Check-Valid-Until "false"')
fi
# What the tests need; with --windows, what the Windows build and its tests need
# too. A root made with both serves the tests as well, so runs of both kinds keep it.
list() { "$src/scripts/install-deps.sh" --list "$@" | tr ' ' '\n'; }
packages=$(list test | sort -u | paste -sd,)
recipe="$release minbase ${sources[*]} $packages"
recipe_windows="$release minbase ${sources[*]} $({ list test; list windows; } | sort -u | paste -sd,)"
recipes=("$recipe" "$recipe_windows")
if [[ -n $windows_qt ]]; then
  recipe=$recipe_windows
  packages=${recipe##* }
  recipes=("$recipe")
fi

# A user who is not root holds a root made in mmdebstrap's unshare mode: its files
# belong to the user's subordinate ids, which the user reaches as root of a user
# namespace that maps them as mmdebstrap did (0 to 65535 to the first block in
# /etc/subuid and /etc/subgid).
as_owner=()
user_namespace=()
if [[ $(id -u) -ne 0 ]]; then
  user_namespace=(--user --map-auto --setuid 0 --setgid 0)
  [[ -z ${TESSAMO_RELEASE_NAMESPACE:-} ]] && as_owner=(unshare "${user_namespace[@]}")
fi

# Whether the root is there, finished, fresh and made from today's archives.
root_is_fresh() {
  [[ -f $root/.tessamo-root ]] || return 1
  local made r
  made=$(cat "$root/.tessamo-root")
  [[ -z $(find "$root/.tessamo-root" -mtime +"$max_age_days") ]] || return 1
  for r in "${recipes[@]}"; do
    [[ $made == "$r" ]] && return 0
  done
  return 1
}

# Deletes a root, never crossing into a file system mounted below it, and not at
# all while anything is mounted there (another run's mounts, seen from here).
delete_root() { # folder
  [[ -e $1 ]] || return 0
  local mounts
  mounts=$(awk -v d="$1/" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo)
  if [[ -n $mounts ]]; then
    echo "$me: will not delete $1 while something is mounted below it:" >&2
    echo "$mounts" >&2
    exit 1
  fi
  # What is in it goes as its owner; the folder itself as the owner of the folder
  # it is in (the user, where the root belongs to the user's subordinate ids).
  "${as_owner[@]}" find "$1" -xdev -mindepth 1 -delete
  rmdir "$1"
}

make_root() {
  local mode=root
  [[ ${#user_namespace[@]} -gt 0 ]] && mode=unshare
  echo "$me: making a root of $release ($kind) in $root, from $mirror"
  delete_root "$root.new"
  mmdebstrap --mode="$mode" --variant=minbase "${apt_options[@]}" --include="$packages" "$release" \
    "$root.new" "${sources[@]}"
  "${as_owner[@]}" tee "$root.new/.tessamo-root" <<<"$recipe" >/dev/null
  delete_root "$root"
  mv "$root.new" "$root"
}

enter_root() {
  mount -t proc proc "$root/proc"
  local dir
  for dir in sys dev; do
    mount --rbind "/$dir" "$root/$dir"
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  if [[ -n $windows_qt ]]; then
    mkdir -p "$root$windows_qt"
    mount --bind "$windows_qt" "$root$windows_qt"
    mount -o remount,bind,ro "$root$windows_qt"
  fi
}

# Once, at the start: the lock, then the same script again in a mount and a process
# namespace of its own. When its first process ends, the kernel ends every other one
# in the namespace, and with the last of them go the namespace's mounts and the lock.
if [[ -z ${TESSAMO_RELEASE_NAMESPACE:-} ]]; then
  # Inside, a user who is not root is root of the user namespace: the folder stays.
  export TESSAMO_RELEASE_NAMESPACE=$(date +%s) TESSAMO_ROOTS=$roots
  command -v mmdebstrap >/dev/null || "$src/scripts/install-deps.sh" release
  mkdir -p "$roots"
  # One run at a time uses the root; another waits for it, for a while.
  exec 9>>"$root.lock"
  if ! flock -w "$lock_wait" 9; then
    echo "$me: gave up after $lock_wait s: another run holds $root ($(cat "$root.lock"))" >&2
    exit 1
  fi
  echo "pid $$, $me $*, since $(date '+%F %T')" >"$root.lock"
  # mmdebstrap's unshare mode makes namespaces of its own: it runs out here.
  [[ $(id -u) -eq 0 ]] || root_is_fresh || make_root
  exec unshare "${user_namespace[@]}" --mount --pid --fork --kill-child --propagation private bash "$0" "$@"
fi

start=$TESSAMO_RELEASE_NAMESPACE
root_is_fresh || make_root
echo "$me: the root of $release was ready in $(($(date +%s) - start)) s"
[[ ${#run[@]} -eq 0 ]] && exit 0
enter_root
# This tree as it is, committed or not, into a fresh folder of the root.
delete_root "$root/src/tessamo"
mkdir -p "$root/src/tessamo"
git -C "$src" -c safe.directory="$src" ls-files -z --cached --others --exclude-standard \
  | (cd "$src" && tar --null --ignore-failed-read -T - -cf -) | tar -x -C "$root/src/tessamo"
# Commands run in the tree's folder of the root, with nothing of this machine's
# session: no display, no desktop's variables. First what the tests need, where a
# root made from an earlier list lacks it; then a checkout of those files, for the
# tests that ask git what belongs to the tree.
in_root() { # command...
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" ${windows_qt:+TESSAMO_WINDOWS_QT="$windows_qt"} \
    bash -c 'cd /src/tessamo && "$@"' bash "$@"
}
in_root bash scripts/install-deps.sh test
in_root sh -c 'git init -q && git add -A'
in_root "${run[@]}"
echo "$me: $release took $(($(date +%s) - start)) s"
