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
    ["Dátum", "Óra", "Hiányzó", "Mód", "Helyettes", "Szakszerű", "Osztály", "Csoport", "Tárgy",
     "Tárgy neve", "Terem", "Megjegyzés"],
    ["2026-12-14", "1", "AAA", "helyettesítés", "CCC", "nem", "9.A", "9.A", "mat", "Matematika", "101", ""],
    ["2026-12-14", "2", "AAA", "helyettesítés", "DDD", "nem", "9.A", "9.A", "mat", "Matematika", "101", ""],
    ["2026-12-14", "3", "AAA", "elmarad", "", "", "9.B", "9.B", "mat", "Matematika", "102", ""],
    ["2026-12-14", "4", "AAA", "helyettesítés", "EEE", "nem", "9.A", "9.A", "fiz", "Fizika", "101", ""],
    ["2026-12-14", "4", "AAA", "helyettesítés", "CCC", "nem", "9.B", "9.B", "ang", "Angol", "305", ""],
]
if rows != expected:
    sys.exit("the month's table reads back as %r" % rows)
sheet = open("helyettesitesek/2026-12-14.html", encoding="utf-8").read()
for text in ["<title>Helyettesítések – 2026. december 14., hétfő</title>",
             '<td class="substitute">CCC</td>', '<td class="substitute">elmarad</td>',
             "<td>Angol</td>", "<td>305</td>", "2. változat, 2026-12-15 10:05",
             "<strong>Hiányzik:</strong> AAA egész nap", "<strong>változott</strong>"]:
    if text not in sheet:
        sys.exit("the sheet lacks " + text)
PY
# The sheet prints on one A4 page with every line's class and substitute.
bash "$TESTS_DIR/print_check.sh" helyettesitesek/2026-12-14.html \
  "Helyettesítések – 2026. december 14., hétfő" "Matematika" "Fizika" "Angol" \
  "CCC" "DDD" "elmarad" "EEE" "AAA egész nap" "változott"
