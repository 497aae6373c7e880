# The log, saved into, is of this version now, its day's lines kept and the
# absent colleague of its lines kept as away all day.
set -euo pipefail
python3 - <<'PY'
import sqlite3, sys
log = sqlite3.connect("helyettesitesek/naplo.sqlite")
version = log.execute("PRAGMA user_version").fetchone()[0]
if version != 2:
    sys.exit("the log is of version %d" % version)
lines = log.execute("SELECT period, kind, substitute, mark FROM line "
                    "WHERE date = '2026-12-14' ORDER BY position").fetchall()
expected = [(1, 'cover', 'BBB', ''), (2, 'cover', 'BBB', ''),
            (3, 'cancelled', '', ''), (4, 'cover', 'EEE', ''),
            (4, 'cover', 'CCC', '')]
if lines != expected:
    sys.exit("the day's lines are %r" % lines)
away = log.execute("SELECT code, first_period, last_period FROM away WHERE date = '2026-12-14'").fetchall()
if away != [("AAA", 1, 9)]:
    sys.exit("the day's absent are %r" % away)
revision = log.execute("SELECT revision FROM day WHERE date = '2026-12-14'").fetchone()[0]
if revision != 2:
    sys.exit("the day is of revision %d" % revision)
PY
