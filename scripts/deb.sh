#!/usr/bin/env bash
# Builds the Debian package pelvida_<version>_amd64.deb in build-deb/ with
# Debian's build flags, and checks it with lintian (installed when missing):
# an error or a warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies; lintian checks it.
source "$root/scripts/apt.sh"
install_missing dpkg-dev lintian

# Debian's own flags alone, as its packages are built: -O2 and all the
# hardening (the program is small; binding at start costs nothing).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
build="$root/build-deb"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DPELVIDA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/pelvida_*_amd64.deb)
echo "$deb"
lintian --fail-on error,warning "$deb"
