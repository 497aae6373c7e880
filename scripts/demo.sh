#!/usr/bin/env bash
# Builds pelvida and starts it on the bundled demo school.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DPELVIDA_TESTS=OFF >/dev/null
log=$(mktemp)
cmake --build "$root/build" --target pelvida -j "$(nproc)" >"$log" 2>&1 || { cat "$log"; exit 1; }
rm -f "$log"
cd "$root/examples/demo"
exec "$root/build/pelvida"
