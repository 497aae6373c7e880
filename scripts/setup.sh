#!/usr/bin/env bash
# Installs, with apt-get, whatever the build still lacks. Idempotent and quiet
# when everything is already there.
#   scripts/setup.sh          what building and running the program needs
#   scripts/setup.sh --test   also what the tests, the sanitized build and the
#                             fuzz target need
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
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
