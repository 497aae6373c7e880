# The day saved again holds only the new line, in the log's table of the
# month and on the sheet.
set -euo pipefail
python3 - <<'PY'
import csv, io, sys
rows = list(csv.reader(io.StringIO(open("helyettesitesek/2026-12.csv", encoding="utf-8-sig", newline="").read()), delimiter=";"))
if rows[1:] != [["2026-12-14", "1", "BBB", "tartja", "AAA", "", "9.A", "9.A", "ang", "Angol", "201", ""]]:
    sys.exit("the month's table holds %r" % rows[1:])
sheet = open("helyettesitesek/2026-12-14.html", encoding="utf-8").read()
if "AAA tartja" not in sheet or "Testnevelés" in sheet:
    sys.exit("the sheet is not the day saved last")
PY
