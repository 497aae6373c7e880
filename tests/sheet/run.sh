#!/usr/bin/env bash
# A day of 30 cover lines (sample_day) prints on one A4 page that shows every
# line's class and substitute.
#   tests/sheet/run.sh SAMPLE_DAY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" >"$work/2026-12-15.html"
mapfile -t texts < <("$1" --texts)
bash "$here/../print_check.sh" "$work/2026-12-15.html" \
  "Helyettesítések – 2026. december 15., kedd" "${texts[@]}"
