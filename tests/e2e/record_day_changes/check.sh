# Monday is deleted with its sheet; Tuesday is kept with KOV away and no
# line.
set -euo pipefail
[[ ! -e helyettesitesek/2026-12-14.html ]] || { echo "Monday's sheet is left"; exit 1; }
[[ -f helyettesitesek/2026-12-15.html ]] || { echo "Tuesday has no sheet"; exit 1; }
grep -q "KOV" helyettesitesek/2026-12-15.html || { echo "Tuesday's sheet does not name KOV"; exit 1; }
python3 - <<'PY'
import sqlite3, sys
log = sqlite3.connect("helyettesitesek/naplo.sqlite")
checks = [
    ("SELECT date, revision FROM day", [("2026-12-15", 1)]),
    ("SELECT date, code, first_period, last_period FROM away", [("2026-12-15", "KOV", 1, 9)]),
    ("SELECT count(*) FROM line", [(0,)]),
]
for query, expected in checks:
    got = log.execute(query).fetchall()
    if got != expected:
        sys.exit("%s gives %r" % (query, got))
PY
