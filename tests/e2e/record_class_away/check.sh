# The log keeps the classes away and the lines that needed nobody, one of
# them since 10.B left at ten, and the colleague away.
set -euo pipefail
python3 - <<'PY'
import sqlite3, sys
log = sqlite3.connect("helyettesitesek/naplo.sqlite")
checks = [
    ("SELECT code, first_period, last_period FROM away", [("KOV", 1, 9)]),
    ("SELECT name, first_period, last_period FROM class_away ORDER BY rank",
     [("11.B", 1, 9), ("10.B", 4, 9)]),
    ("SELECT period, kind, substitute, subject, subject_name, group_name FROM line ORDER BY position",
     [(1, "cover", "OLA", "mat", "Matematika", "9.A"), (2, "cover", "OLA", "mat", "Matematika", "9.A"),
      (4, "class_away", "", "mat", "Matematika", "10.B"),
      (5, "class_away", "", "fiz", "Fizika", "11.B")]),
]
for query, expected in checks:
    got = log.execute(query).fetchall()
    if got != expected:
        sys.exit("%s gives %r" % (query, got))
PY
