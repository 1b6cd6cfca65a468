#!/usr/bin/env bash
# Makes a release from a clean build and copies it to dist/: the Debian
# package for the release it runs on, summa_VERSION-1~deb12u1_ARCH.deb on
# Debian 12 (~deb13u1 on 13), the Windows zip summa-VERSION-win32.zip,
# the Windows installer summa-VERSION-win32-setup.exe, the source release
# summa-VERSION.tar.gz (the commit checked out) and SHA256SUMS over the four.
# Installs what is missing first. The "package" workflow builds and checks
# them (lintian, desktop-file-validate, appstreamcli, man, the zip, the
# installer under Wine, the checksums, the source release built and tested
# on its own, and a second build that must give the same bytes).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package
# cpack gives the Debian package's own members the modes the umask allows:
# one umask for every release, so that they all agree.
umask 022
rm -rf build/package
cmake --workflow --preset package
mkdir -p dist
# The release files are those SHA256SUMS names, the Debian package named for
# the release it was built on.
for file in $(sed 's/^[0-9a-f]*  //' build/package/dist/SHA256SUMS) SHA256SUMS; do
  cp "build/package/dist/$file" dist/
  echo "dist/$file"
done
