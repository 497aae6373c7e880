#!/usr/bin/env bash
# Installs, with apt-get, whatever the build still lacks. Idempotent and quiet
# when everything is already there.
#   scripts/setup.sh          what building and running the program needs
#   scripts/setup.sh --test   also what the tests, the sanitized build, the
#                             fuzz target and the benchmarks need
set -euo pipefail

packages=(g++ cmake make pkg-config libpugixml-dev libicu-dev
          libtsl-ordered-map-dev libedit-dev libsqlite3-dev)
# Chromium and poppler-utils: tests/print_check.sh prints a page to PDF and
# reads it back. libfaketime: the end-to-end runs' clock (tests/fake_clock.sh).
if [[ "${1:-}" == "--test" ]]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang
             libclang-rt-dev libfaketime chromium poppler-utils)
fi

# Some end-to-end cases make their big inputs with python3; any python3 will do.
if [[ "${1:-}" == "--test" ]] && ! command -v python3 >/dev/null 2>&1; then
  packages+=(python3)
fi
source "$(dirname "$0")/apt.sh"
install_missing "${packages[@]}"
