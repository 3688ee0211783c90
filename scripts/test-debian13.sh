#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the test suite on Debian 13 (trixie), from a Debian 12 machine or any other:
# in a Debian 13 root made from Debian's own packages by mmdebstrap, entered with
# chroot, with this tree's files (committed or not) copied into it.
#   test-debian13.sh            the normal pass (scripts/test.sh --normal-only)
#   test-debian13.sh --all      both passes, as scripts/test.sh runs them
#   test-debian13.sh --shell    a shell in the root, with the tree in /src/tessamo
# The root is kept between runs in TESSAMO_DEBIAN13_ROOT (/var/cache/tessamo/debian13),
# outside the clone, and made anew where it is missing, unfinished, older than a week
# or made from another archive. Its packages come from the archive that apt on this
# machine uses. Needs root (chroot and mounts), through sudo where not run as root.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
  exec sudo TESSAMO_DEBIAN13_ROOT="${TESSAMO_DEBIAN13_ROOT:-}" bash "$0" "$@"
fi
case ${1:-} in
  "") run=(bash scripts/test.sh --normal-only) ;;
  --all) run=(bash scripts/test.sh) ;;
  --shell) run=(bash -l) ;;
  *) echo "usage: $0 [--all | --shell]" >&2; exit 2 ;;
esac

suite=trixie
root=${TESSAMO_DEBIAN13_ROOT:-/var/cache/tessamo/debian13}
max_age_days=7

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
recipe="$suite minbase $mirror $security"

# Whether the root is there, finished, fresh and made from today's archives.
root_is_fresh() {
  [[ -f $root/.tessamo-root ]] && [[ $(cat "$root/.tessamo-root") == "$recipe" ]] \
    && [[ -z $(find "$root/.tessamo-root" -mtime +"$max_age_days") ]]
}

make_root() {
  command -v mmdebstrap >/dev/null || "$src/scripts/install-deps.sh" debian13
  local packages
  packages=$("$src/scripts/install-deps.sh" --list test | tr ' ' ',')
  echo "test-debian13.sh: making a Debian 13 root in $root, from $mirror"
  rm -rf "$root.new"
  mkdir -p "$(dirname "$root")"
  mmdebstrap --variant=minbase --include="$packages" "$suite" "$root.new" \
    "deb $mirror $suite main" "deb $mirror $suite-updates main" "deb $security $suite-security main"
  echo "$recipe" >"$root.new/.tessamo-root"
  rm -rf "$root"
  mv "$root.new" "$root"
}

# Every process that runs inside the root, and the mounts, go when this ends.
mounted=()
leave_root() {
  local pid
  for pid in /proc/[0-9]*; do
    [[ $(readlink "$pid/root" 2>/dev/null) == "$root" ]] && kill -9 "${pid#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" || true
  done
}

enter_root() {
  trap leave_root EXIT
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  local dir
  for dir in sys dev; do
    # A slave of the machine's own mounts, so taking it down leaves those alone.
    mount --rbind "/$dir" "$root/$dir" && mount --make-rslave "$root/$dir" && mounted+=("$root/$dir")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

start=$SECONDS
# One run at a time uses the root: another waits for it.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
root_is_fresh || make_root
enter_root
echo "test-debian13.sh: the root was ready in $((SECONDS - start)) s"
# This tree as it is, committed or not, into a fresh folder of the root.
rm -rf "$root/src/tessamo"
mkdir -p "$root/src/tessamo"
git -C "$src" ls-files -z --cached --others --exclude-standard \
  | (cd "$src" && tar --null --ignore-failed-read -T - -cf -) | tar -x -C "$root/src/tessamo"
# Commands run in the tree's folder of the root, with nothing of this machine's
# session: no display, no desktop's variables. First what the tests need, where a
# root made from an earlier list lacks it; then a checkout of those files, for the
# tests that ask git what belongs to the tree.
in_root() { # command...
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" bash -c 'cd /src/tessamo && "$@"' bash "$@"
}
in_root bash scripts/install-deps.sh test
in_root sh -c 'git init -q && git add -A'
in_root "${run[@]}"
echo "test-debian13.sh: Debian 13 took $((SECONDS - start)) s"
