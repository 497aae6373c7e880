#!/usr/bin/env bash
# Builds pelvida and starts it on the bundled demo school. The build's
# progress shows, so that a first build (a minute or so) is not mistaken for
# a hang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
echo "Fordítás…"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DPELVIDA_TESTS=OFF >/dev/null
cmake --build "$root/build" --target pelvida -j "$(nproc)"
cd "$root/examples/demo"
exec "$root/build/pelvida"
