#!/usr/bin/env bash
# Cross-builds pelvida for 64-bit Windows with Debian's mingw-w64, and packs
# it: build-windows/pelvida.exe and dist/pelvida-<version>-windows-x64.zip
# (pelvida.exe, OLVASSEL.txt and the licence, LICENSE.txt).
#   scripts/windows.sh          installs what it lacks, builds and packs
#   scripts/windows.sh --test   also runs the unit and end-to-end tests on the
#                               Windows build under Wine
# The libraries are built for Windows from Debian's sources, once: they are
# kept in /var/cache/pelvida-windows (see scripts/windows/env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
run_tests=no
case "${1:-}" in
  "") ;;
  --test) run_tests=yes ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

# What the cross build needs from apt (gcc and tcl make SQLite's one C file
# from its sources); for the tests also GoogleTest's sources (built for
# Windows too), Wine, python3 (some end-to-end cases make their inputs with
# it), tmux (a console window for Wine) and libfaketime (the end-to-end runs'
# clock, which reaches the program through Wine).
packages=(g++-mingw-w64-x86-64-posix cmake make dpkg-dev icu-devtools gcc tcl
          libtsl-ordered-map-dev zip)
[[ $run_tests == yes ]] && packages+=(googletest wine64 python3 tmux libfaketime)

source "$root/scripts/windows/env.sh"
# One run at a time on a cache: the libraries are built into it once, and
# the tests share its Wine prefix, whose server a run starts and stops. A
# second run waits for the first; flock -o keeps the lock from the Wine
# server and anything else a run leaves behind.
if [[ ${PELVIDA_WINDOWS_LOCKED:-} != "$windows_cache" ]]; then
  mkdir -p "$windows_cache"
  if ! flock -n "$windows_cache/.lock" true; then
    echo "Another run is using $windows_cache; waiting for it to end."
  fi
  PELVIDA_WINDOWS_LOCKED=$windows_cache exec flock -o "$windows_cache/.lock" \
    bash "${BASH_SOURCE[0]}" "$@"
fi

source "$root/scripts/apt.sh"
install_missing "${packages[@]}"

source "$root/scripts/windows/deps.sh"
mkdir -p "$windows_cache"
prepare_private_apt
build_icu
build_pugixml
build_sqlite
copy_tsl_ordered_map
deps="$icu_prefix;$pugixml_prefix;$sqlite_prefix;$tsl_prefix"
if [[ $run_tests == yes ]]; then
  build_googletest
fi
# Once built, GoogleTest stays among the prefixes, so that a build without
# the tests keeps CMake's cache of one with them.
if [[ -n ${googletest_prefix:=$(built_googletest)} ]]; then
  deps+=";$googletest_prefix"
fi
rmdir "$windows_cache/work" 2>/dev/null || true
# The tests' runner may start Wine as another user (tests/run_e2e_case.sh):
# the same cache, and a Wine prefix folder that user may fill.
export PELVIDA_WINDOWS_CACHE=$windows_cache

build=$root/build-windows
stage=
stop_wine=no
nobody_prefix=
cleanup() {
  [[ -n $stage ]] && rm -rf "$stage"
  if [[ $stop_wine == yes ]]; then
    "$wine_server" -k 2>/dev/null || true
    if [[ -f $nobody_prefix/system.reg ]]; then
      WINEPREFIX=$nobody_prefix setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$wine_server" -k 2>/dev/null || true
    fi
  fi
  return 0
}
trap cleanup EXIT
if [[ $run_tests == yes ]]; then
  # One Wine server for the whole run. Its background programs start here,
  # with nothing of a test's output open, so that no test waits on them.
  make_wine_prefix
  "$wine_server" -k 2>/dev/null || true
  "$wine_server" -p
  stop_wine=yes
  "$wine_loader" cmd /c exit >/dev/null 2>&1 </dev/null
  if [[ $(id -u) -eq 0 ]]; then
    nobody_prefix=$windows_cache/wine-$(id -u nobody)
    install -d -o nobody -g nogroup "$nobody_prefix"
  fi

  echo "== ICU check under Wine"
  mkdir -p "$build/icu-check"
  x86_64-w64-mingw32-g++-posix -O2 -static -I"$icu_prefix/include" \
    "$root/scripts/windows/icu_check.cc" -L"$icu_prefix/lib" -licuin -licuuc -licudata \
    -o "$build/icu-check/icu_check.exe"
  "$root/scripts/windows/wine.sh" "$build/icu-check/icu_check.exe"
fi

echo "== pelvida.exe"
# Libraries found in other prefixes (another Debian version, another cache)
# stay in CMake's cache: start it afresh.
if [[ -f $build/CMakeCache.txt ]] &&
   ! grep -qxF "PELVIDA_WINDOWS_DEPS:UNINITIALIZED=$deps" "$build/CMakeCache.txt"; then
  rm -f "$build/CMakeCache.txt"
fi
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DPELVIDA_WINDOWS_DEPS="$deps" -DPELVIDA_WINDOWS_CACHE="$windows_cache" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPELVIDA_TESTS=$([[ $run_tests == yes ]] && echo ON || echo OFF) >/dev/null
if [[ $run_tests == yes ]]; then
  cmake --build "$build" -j "$jobs"
else
  cmake --build "$build" --target pelvida -j "$jobs"
fi

# One file that needs nothing but Windows itself.
imports=$(x86_64-w64-mingw32-objdump -p "$build/pelvida.exe" | sed -n 's/^\s*DLL Name: //p')
for dll in $imports; do
  case "${dll,,}" in
    kernel32.dll | advapi32.dll | msvcrt.dll) ;;
    *) echo "pelvida.exe needs $dll, which Windows does not bring" >&2; exit 1 ;;
  esac
done

echo "== dist"
version=$(perl -0ne 'print $1 if /project\s*\(\s*pelvida\b[^)]*?\bVERSION\s+([0-9][0-9.]*)/s' \
          "$root/CMakeLists.txt")
[[ -n $version ]] || { echo "No VERSION in project() of CMakeLists.txt" >&2; exit 1; }
zip_file=$root/dist/pelvida-$version-windows-x64.zip
stage=$(mktemp -d)
x86_64-w64-mingw32-strip -o "$stage/pelvida.exe" "$build/pelvida.exe"
size=$(stat -c %s "$stage/pelvida.exe")
if (( size > 10 * 1024 * 1024 )); then
  echo "pelvida.exe is $size bytes, more than 10 MB" >&2
  exit 1
fi
# For Notepad: a byte-order mark and "\r\n" line ends; the licence (plain
# ASCII) with "\r\n" line ends, beside the guide.
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$root/scripts/windows/OLVASSEL.txt"; } >"$stage/OLVASSEL.txt"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
# The same sources give the same archive: the files dated by the last commit.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
touch -d "@$stamp" "$stage/pelvida.exe" "$stage/OLVASSEL.txt" "$stage/LICENSE.txt"
mkdir -p "$root/dist"
rm -f "$zip_file"
(cd "$stage" && TZ=UTC zip -q -X -9 "$zip_file" pelvida.exe OLVASSEL.txt LICENSE.txt)
echo "$zip_file ($(stat -c %s "$zip_file") bytes; pelvida.exe $size bytes)"

if [[ $run_tests == yes ]]; then
  echo "== unit tests under Wine"
  "$root/scripts/windows/wine.sh" "$build/pelvida_tests.exe" --gtest_brief=1
  echo "== end-to-end, command-line and fuzz-regression tests under Wine"
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --label-exclude unit
  echo "== console window under Wine"
  bash "$root/tests/windows/console.sh" "$build"
fi
