#!/usr/bin/env bash
# Cross-builds pelvida for 64-bit Windows with Debian's mingw-w64, and packs
# it: build-windows/pelvida.exe and dist/pelvida-<version>-windows-x64.zip.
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

# What the cross build needs from apt. googletest: its sources are built for
# Windows too.
packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake make dpkg-dev
          icu-devtools libtsl-ordered-map-dev wine64 zip)
[[ $run_tests == yes ]] && packages+=(googletest python3)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

source "$root/scripts/windows/env.sh"
source "$root/scripts/windows/deps.sh"
mkdir -p "$windows_cache"
prepare_private_apt
build_icu
build_pugixml
copy_tsl_ordered_map
deps="$icu_prefix;$pugixml_prefix;$tsl_prefix"
if [[ $run_tests == yes ]]; then
  build_googletest
  deps+=";$googletest_prefix"
fi
rmdir "$windows_cache/work" 2>/dev/null || true

if [[ $run_tests == yes ]]; then
  echo "== ICU check under Wine"
  check_dir=$root/build-windows/icu-check
  mkdir -p "$check_dir"
  x86_64-w64-mingw32-g++-posix -O2 -static -I"$icu_prefix/include" \
    "$root/scripts/windows/icu_check.cc" -L"$icu_prefix/lib" -licuuc -licudata \
    -o "$check_dir/icu_check.exe"
  "$root/scripts/windows/wine.sh" "$check_dir/icu_check.exe"
fi
