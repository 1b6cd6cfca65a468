#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) on another Debian release, in a
# chroot of it, as on a fresh machine of that release: the tests install
# their packages there themselves. Needs root, mmdebstrap and util-linux's
# unshare; without mmdebstrap it runs scripts/install-deps.sh first.
#
# Usage: scripts/test-on.sh SUITE      (e.g. trixie, forky)
#
# The release's minimal system is made once with mmdebstrap, from the host's
# own Debian mirror, and kept in /var/cache/summa/chroot/SUITE; it is made
# in a temporary folder and renamed when complete, so a run that breaks off
# leaves none half-made. A mirror whose Release file has expired (a
# snapshot's always has) is accepted for the test chroot, and said so; when
# the chroot cannot be made, apt's own reasons are shown. Each run works in a
# copy of it, with a fresh copy of this tree: the commit checked out plus the
# uncommitted changes of tracked files (git stash create), with its own
# build/ folders. The packages apt downloads are kept in
# /var/cache/summa/debs/SUITE for the next run. The run happens in its own
# mount and process namespaces: the mounts it needs (the root itself, proc,
# sys, dev, the package cache) exist only there, and an end of any kind ends
# every process inside and with them every mount.
#
# A step the release cannot run (tests/skipped_by_design.txt: "SUITE:STEP -")
# then runs in a second copy that also takes packages from unstable, pinned
# below the release so that only what the release lacks comes from there,
# and installs only that step's packages: on forky the Windows step, with
# unstable's Wine. Afterwards the logs are in build/logs/debian-N/ (and
# build/logs/debian-N-STEP/ for the second copy) and the copies are gone.
# The exit status is the test command's, the worse of two.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:-}
if [[ ! $suite =~ ^[a-z]+$ ]]; then
  echo "usage: $0 SUITE   (a Debian release's code name, e.g. trixie)" >&2
  exit 2
fi
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (chroot, mount)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || bash scripts/install-deps.sh

cache=/var/cache/summa
base=$cache/chroot/$suite
debs=$cache/debs/$suite

# host_mirror: the first Debian mirror in the host's apt sources (deb822
# files, then sources.list), leaving out the security archive.
host_mirror() {
  {
    sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null || true
    sed -n 's/^deb[[:space:]]\{1,\}\(\[[^]]*\][[:space:]]*\)\{0,1\}\([^[:space:]]*\).*/\2/p' \
      /etc/apt/sources.list 2>/dev/null || true
  } | tr -s '[:space:]' '\n' | grep -v -e security -e '^$' | head -n 1
}

# make_base: the release's minimal system with i386 enabled (for wine32).
# A snapshot mirror serves its Release files past their "Valid-Until"; apt
# refuses those, and the test chroot is then made again with the check off,
# which stays set in it (mmdebstrap's apt.conf.d file) for the tests' apt.
make_base() {
  local mirror partial options=(--variant=minbase "--architectures=amd64,i386")
  mirror=$(host_mirror)
  [ -n "$mirror" ] || { echo "no Debian mirror in the host's apt sources" >&2; return 1; }
  mkdir -p "$(dirname "$base")"
  partial=$(mktemp -d "$base.partial.XXXXXX")
  # shellcheck disable=SC2064 # the folder of this call
  trap "rm -rf '$partial' '$partial.log'" EXIT
  echo "making the $suite chroot in $base from $mirror"
  if ! mmdebstrap "${options[@]}" "$suite" "$partial" "$mirror" >"$partial.log" 2>&1 &&
    grep -q '^E: Release file .* is expired' "$partial.log"; then
    echo "$suite: the mirror's Release file has expired, as a snapshot's does; the test chroot accepts it"
    options+=(--aptopt='Acquire::Check-Valid-Until "false"')
    rm -rf "$partial" && mkdir "$partial"
    mmdebstrap "${options[@]}" "$suite" "$partial" "$mirror" >"$partial.log" 2>&1 || true
  fi
  if ! grep -q '^I: success' "$partial.log"; then
    echo "cannot make the $suite chroot; apt says:" >&2
    grep '^E: ' "$partial.log" >&2 || tail -n 20 "$partial.log" >&2
    return 1
  fi
  chmod 755 "$partial"
  rm -rf "$base"
  mv "$partial" "$base"
  rm -f "$partial.log"
  trap - EXIT
}

# A base without a working apt is remade, as is a missing one.
if [ ! -x "$base/usr/bin/apt-get" ] || ! chroot "$base" /usr/bin/apt-get --version >/dev/null 2>&1; then
  make_base
fi

run=$(mktemp -d /var/tmp/summa-test-on.XXXXXX)
root=
logs_out=
status=0
ns=

# save_logs: the logs of the copy in $root out to $logs_out.
save_logs() {
  [ -n "$logs_out" ] && [ -d "$root/srv/summa/build/logs" ] || return 0
  rm -rf "$logs_out"
  mkdir -p "$logs_out"
  cp -r "$root/srv/summa/build/logs/." "$logs_out/"
  echo "logs in $logs_out/"
}

# finish: the logs out, then the copies removed; never through a mount
# (there is none outside the namespace, but make sure).
finish() {
  set +e
  trap - EXIT INT TERM HUP
  if [ -n "$ns" ]; then
    kill -KILL "$ns" 2>/dev/null
    wait "$ns" 2>/dev/null
    save_logs
  fi
  if grep -q " $run/" /proc/self/mountinfo; then
    echo "$run is still mounted somewhere: left in place" >&2
  else
    rm -rf "$run"
  fi
}
trap finish EXIT
trap 'echo "stopped"; exit 130' INT
trap 'exit 143' TERM HUP

mkdir -p "$debs"
# apt refuses to start while another apt holds the package cache: a second
# run of the same release waits for the first.
exec 9>"$debs.lock"
flock -n 9 || { echo "waiting for another run on $suite to end"; flock 9; }

# The tree to test, as git holds it: the commit with the tracked changes.
commit=$(git stash create)
commit=${commit:-$(git rev-parse HEAD)}

# Inside: only what the tests need mounted, then the test command as on a
# fresh machine (CI passed on). The root is a mount of its own, as on a
# machine, so that a test may make its mounts private (mount --make-rprivate
# /) in a namespace of its own. Started in the background, so that a Ctrl-C
# reaches only this script, whose trap ends the namespace: killing unshare
# kills its child (--kill-child), and the end of a namespace's first process
# ends all others in it.
inner='
set -e
root=$1 debs=$2
shift 2
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount --bind "$debs" "$root/var/cache/apt/archives"
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root TERM="${TERM:-dumb}" ${CI:+CI=$CI} bash -c "cd /srv/summa && bash scripts/test.sh $*"
'

# run_copy NAME PREPARE [STEP...]: the test command (those steps, or all)
# in a fresh copy of the base in $run/NAME, changed first by the command
# PREPARE; its logs go to build/logs/RELEASE[-STEP...]. Sets status when it
# fails.
run_copy() {
  local name=$1 prepare=$2 release code=0
  shift 2
  root=$run/$name
  cp -a "$base" "$root"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  "$prepare"
  git init -q "$root/srv/summa"
  git push -q "$root/srv/summa" "$commit:refs/heads/tested"
  git -C "$root/srv/summa" checkout -q tested
  release=$(. "$root/etc/os-release" && echo "${ID}-${VERSION_ID:-$suite}")
  logs_out=$PWD/build/logs/$release${*:+-${*// /-}}
  echo "testing $(git rev-parse --short "$commit") on $release${*:+ ($*)} in $root"
  unshare --mount --propagation private --pid --fork --kill-child \
    bash -c "$inner" _ "$root" "$debs" "$@" &
  ns=$!
  wait "$ns" || code=$?
  ns=
  save_logs
  grep -q " $root/" /proc/self/mountinfo || rm -rf "$root"
  echo "test command on $release${*:+ ($*)}: exit status $code"
  [ "$code" -eq 0 ] || status=$code
}

# take_from_unstable: unstable beside the release in the copy, below it
# (priority 100, as backports), so that apt takes from unstable only what
# the release lacks. Unstable's wine32 alone puts no wineserver on the PATH
# (only /usr/lib/i386-linux-gnu/wine/wineserver), which the tests call.
take_from_unstable() {
  local mirror
  mirror=$(sed -n 's/^deb \([^ ]*\) .*/\1/p' "$root/etc/apt/sources.list" | head -n 1)
  echo "deb $mirror sid main" >"$root/etc/apt/sources.list.d/unstable.list"
  printf 'Package: *\nPin: release n=sid\nPin-Priority: 100\n' \
    >"$root/etc/apt/preferences.d/unstable"
  ln -s /usr/lib/i386-linux-gnu/wine/wineserver "$root/usr/local/bin/wineserver"
}

run_copy release :
# The steps the tested tree's list says cannot run on this release.
elsewhere=$(git show "$commit:tests/skipped_by_design.txt" |
  sed -n "s/^$suite:\([^ ]*\) - .*/\1/p" | paste -sd ' ')
if [ -n "$elsewhere" ]; then
  # shellcheck disable=SC2086 # one word per step
  run_copy elsewhere take_from_unstable $elsewhere
fi
exit "$status"
