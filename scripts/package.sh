#!/usr/bin/env bash
# Makes the three packages from a clean build and copies them to dist/:
# the Debian package summa_VERSION_ARCH.deb, the Windows zip
# summa-VERSION-win32.zip and the Windows installer
# summa-VERSION-win32-setup.exe. Installs what is missing first. The
# "package" workflow builds and checks them (lintian, desktop-file-validate,
# appstreamcli, man, the zip, the installer under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package
rm -rf build/package
cmake --workflow --preset package
mkdir -p dist
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
arch=$(dpkg --print-architecture)
for file in "summa_${version}_${arch}.deb" "summa-${version}-win32.zip" "summa-${version}-win32-setup.exe"; do
  cp "build/package/dist/$file" dist/
  echo "dist/$file"
done
