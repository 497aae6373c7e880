#!/usr/bin/env bash
# Installs, with apt-get, whatever the build still lacks. Idempotent and quiet
# when everything is already there.
#   scripts/setup.sh          what building and running the program needs
#   scripts/setup.sh --test   also what the tests, the sanitized build, the
#                             fuzz target and the benchmarks need
set -euo pipefail

packages=(g++ cmake make pkg-config libpugixml-dev libicu-dev
          libtsl-ordered-map-dev libedit-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang
             libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# Some end-to-end cases make their big inputs with python3; any python3 will do.
if [[ "${1:-}" == "--test" ]] && ! command -v python3 >/dev/null 2>&1; then
  missing+=(python3)
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
