#!/usr/bin/env bash
# Runs a Windows program under Wine with nothing of Wine's own on standard
# output or error, in a Wine prefix kept in the build cache (made here on
# first use, which takes a few seconds):
#   scripts/windows/wine.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

make_wine_prefix
exec "$wine_loader" "$@"
