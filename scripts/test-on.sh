#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) on another Debian release, in a
# chroot of it, as on a fresh machine of that release: the tests install
# their packages there themselves. Needs root, mmdebstrap and util-linux's
# unshare; without mmdebstrap it runs scripts/install-deps.sh first.
#
# Usage: scripts/test-on.sh SUITE      (e.g. trixie)
#
# The release's minimal system is made once with mmdebstrap, from the host's
# own Debian mirror, and kept in /var/cache/summa/chroot/SUITE; it is made
# in a temporary folder and renamed when complete, so a run that breaks off
# leaves none half-made. Each run works in a copy of it, with a fresh copy of
# this tree: the commit checked out plus the uncommitted changes of tracked
# files (git stash create), with its own build/ folders. The packages apt
# downloads are kept in /var/cache/summa/debs/SUITE for the next run. The run
# happens in its own mount and process namespaces: the mounts it needs (the
# root itself, proc, sys, dev, the package cache) exist only there, and an
# end of any kind ends every process inside and with them every mount.
# Afterwards the logs are in build/logs/debian-N/ and the copy is gone. The
# exit status is the test command's.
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
make_base() {
  local mirror partial
  mirror=$(host_mirror)
  [ -n "$mirror" ] || { echo "no Debian mirror in the host's apt sources" >&2; return 1; }
  mkdir -p "$(dirname "$base")"
  partial=$(mktemp -d "$base.partial.XXXXXX")
  # shellcheck disable=SC2064 # the folder of this call
  trap "rm -rf '$partial' '$partial.log'" EXIT
  echo "making the $suite chroot in $base from $mirror"
  if ! mmdebstrap --quiet --variant=minbase --architectures=amd64,i386 \
    "$suite" "$partial" "$mirror" >"$partial.log" 2>&1; then
    tail -n 20 "$partial.log" >&2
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
root=$run/root
logs_out=
status=1
ns=

# finish: the logs out to build/logs/debian-N, then the copy removed; never
# through a mount (there is none outside the namespace, but make sure).
finish() {
  set +e
  trap - EXIT INT TERM HUP
  if [ -n "$ns" ]; then
    kill -KILL "$ns" 2>/dev/null
    wait "$ns" 2>/dev/null
  fi
  if [ -n "$logs_out" ] && [ -d "$root/srv/summa/build/logs" ]; then
    rm -rf "$logs_out"
    mkdir -p "$logs_out"
    cp -r "$root/srv/summa/build/logs/." "$logs_out/"
    echo "logs in $logs_out/"
  fi
  if grep -q " $run/" /proc/self/mountinfo; then
    echo "$run is still mounted somewhere: left in place" >&2
  else
    rm -rf "$run"
  fi
}
trap finish EXIT
trap 'echo "stopped"; status=130; exit 130' INT
trap 'status=143; exit 143' TERM HUP

cp -a "$base" "$root"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
release=$(. "$root/etc/os-release" && echo "${ID}-${VERSION_ID:-$suite}")
logs_out=$PWD/build/logs/$release
mkdir -p "$debs"
# apt refuses to start while another apt holds the package cache: a second
# run of the same release waits for the first.
exec 9>"$debs.lock"
flock -n 9 || { echo "waiting for another run on $suite to end"; flock 9; }

# The tree to test, as git holds it: the commit with the tracked changes.
commit=$(git stash create)
commit=${commit:-$(git rev-parse HEAD)}
git init -q "$root/srv/summa"
git push -q "$root/srv/summa" "$commit:refs/heads/tested"
git -C "$root/srv/summa" checkout -q tested
echo "testing $(git rev-parse --short "$commit") on $release in $run"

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
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount --bind "$debs" "$root/var/cache/apt/archives"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  TERM="${TERM:-dumb}" ${CI:+CI=$CI} bash -c "cd /srv/summa && bash scripts/test.sh"
'
unshare --mount --propagation private --pid --fork --kill-child \
  bash -c "$inner" _ "$root" "$debs" &
ns=$!
wait "$ns" && status=0 || status=$?
ns=
echo "test command on $release: exit status $status"
exit "$status"
