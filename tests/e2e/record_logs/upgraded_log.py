# Checks that the log in helyettesitesek/, a log of the first version saved
# into once, is of this version now: its day 2026-12-14 holds, in order, the
# lines given as KIND:SUBSTITUTE arguments (periods 1, 2, 3, 4, 4), unmarked,
# its absent colleague AAA away all day, as its second revision.
#   python3 upgraded_log.py KIND:SUBSTITUTE ...
import sqlite3
import sys

log = sqlite3.connect("helyettesitesek/naplo.sqlite")
version = log.execute("PRAGMA user_version").fetchone()[0]
if version != 2:
    sys.exit("the log is of version %d" % version)
periods = [1, 2, 3, 4, 4]
expected = [(period, *arg.split(":"), "") for period, arg in zip(periods, sys.argv[1:])]
lines = log.execute("SELECT period, kind, substitute, mark FROM line "
                    "WHERE date = '2026-12-14' ORDER BY position").fetchall()
if lines != expected:
    sys.exit("the day's lines are %r, not %r" % (lines, expected))
away = log.execute("SELECT code, first_period, last_period FROM away "
                   "WHERE date = '2026-12-14'").fetchall()
if away != [("AAA", 1, 9)]:
    sys.exit("the day's absent are %r" % away)
revision = log.execute("SELECT revision FROM day WHERE date = '2026-12-14'").fetchone()[0]
if revision != 2:
    sys.exit("the day is of revision %d" % revision)
