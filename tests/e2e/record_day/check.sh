# The files of the day and of the month: the month's table read back as a
# spreadsheet reads it, and the day's sheet holding every line.
set -euo pipefail
python3 - <<'PY'
import csv, io, sys
raw = open("helyettesitesek/2026-12.csv", "rb").read()
assert raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
assert b"\r\n" in raw and b"\n" not in raw.replace(b"\r\n", b""), "not CRLF line ends"
rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";"))
expected = [
    ["Dátum", "Óra", "Hiányzó", "Helyettes", "Osztály", "Tárgy", "Csoport, tárgy", "Terem", "Szakszerű"],
    ["2026-12-14", "1", "AAA", "CCC", "9.A", "mat", "9.A (mat)", "101", "nem"],
    ["2026-12-14", "2", "AAA", "DDD", "9.A", "mat", "9.A (mat)", "101", "nem"],
    ["2026-12-14", "3", "AAA", "elmarad", "9.B", "mat", "9.B (mat)", "102", ""],
    ["2026-12-14", "4", "AAA", "EEE", "9.A", "fiz", "9.A (fiz)", "101", "nem"],
    ["2026-12-14", "4", "AAA", "CCC", "9.B", "ang", "9.B (ang)", "305", "nem"],
]
if rows != expected:
    sys.exit("the month's table reads back as %r" % rows)
sheet = open("helyettesitesek/2026-12-14.html", encoding="utf-8").read()
for text in ["<title>Helyettesítések – 2026. december 14., hétfő</title>",
             '<td class="substitute">CCC</td>', '<td class="substitute">elmarad</td>',
             "<td>9.B (ang)</td>", "<td>305</td>", "Mentve: 2026-12-15 10:05:"]:
    if text not in sheet:
        sys.exit("the sheet lacks " + text)
PY
# The sheet prints on one A4 page with every line's class and substitute.
bash "$TESTS_DIR/print_check.sh" helyettesitesek/2026-12-14.html \
  "Helyettesítések – 2026. december 14., hétfő" "9.A (mat)" "9.B (mat)" "9.A (fiz)" \
  "9.B (ang)" "CCC" "DDD" "elmarad" "EEE"
