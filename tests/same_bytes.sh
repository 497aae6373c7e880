#!/usr/bin/env bash
# Exits 0 when ACTUAL holds the bytes of EXPECTED; else shows where they
# differ, line ends and control characters made visible, and exits 1.
#
#   bash tests/same_bytes.sh EXPECTED ACTUAL
expected=$1
actual=$2
cmp -s "$expected" "$actual" && exit 0
echo "$actual differs from $expected:"
diff <(cat -A "$expected") <(cat -A "$actual") | head -60
exit 1
